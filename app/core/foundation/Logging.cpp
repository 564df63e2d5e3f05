#include "foundation/Logging.h"

Q_LOGGING_CATEGORY(lcStartup, "tavelo.startup")
Q_LOGGING_CATEGORY(lcNetwork, "tavelo.network")
Q_LOGGING_CATEGORY(lcStorage, "tavelo.storage")
Q_LOGGING_CATEGORY(lcCatalogue, "tavelo.catalogue")
Q_LOGGING_CATEGORY(lcPlayback, "tavelo.playback")
Q_LOGGING_CATEGORY(lcLibrary, "tavelo.library")
Q_LOGGING_CATEGORY(lcServices, "tavelo.services")
Q_LOGGING_CATEGORY(lcUi, "tavelo.ui")
