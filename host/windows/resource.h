// Resource identifiers of tavelo_app.exe.
#pragma once

#define IDI_APP_ICON 101
