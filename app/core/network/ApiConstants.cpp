#include "ApiConstants.h"

#include "AppConfig.h"

namespace tavelo {

QString ApiConstants::baseUrl() {
    return AppConfig::get(QStringLiteral("TMDB_BASE_URL"));
}

QString ApiConstants::imageBaseUrl() {
    return AppConfig::getOr(QStringLiteral("TMDB_IMAGE_BASE_URL"), kDefaultImageBaseUrl);
}

QString ApiConstants::backendUrl() {
    return AppConfig::get(QStringLiteral("BACKEND_URL"));
}
QString ApiConstants::vexloUrl() {
    return AppConfig::get(QStringLiteral("VEXLO_URL"));
}
QString ApiConstants::movieUrl() {
    return AppConfig::get(QStringLiteral("MOVIE_URL"));
}
QString ApiConstants::subtitleUrl() {
    return AppConfig::get(QStringLiteral("SUBTITLE_URL"));
}
QString ApiConstants::sportsBaseUrl() {
    return AppConfig::get(QStringLiteral("SPORTS_BASE_URL"));
}

QString ApiConstants::posterBaseUrl() {
    return imageBaseUrl() + QStringLiteral("w500");
}

QString ApiConstants::liveSportsEvents() {
    return sportsBaseUrl() + QStringLiteral("/api/live/events");
}

} // namespace tavelo
