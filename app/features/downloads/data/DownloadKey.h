#pragma once

#include <QString>
#include <optional>

namespace tavelo {

// The name of one download everywhere: the record's key in `downloads_box`, the active-download
// map, the transfer's group (and, after "file_", its task id) and its notification.
// "27205_Default_0_0"; "1399_720p_2_5" for season 2, episode 5.
class DownloadKey {
public:
    static QString of(int id, const QString& quality, std::optional<int> seasonNumber,
                      std::optional<int> episodeNumber);
};

} // namespace tavelo
