// A download's records: the finished download stored in its box (a map made from the JSON
// object, as the box hands it back) and the running download kept in its task's metadata text.
// Each reads or is refused (JsonReadError, or nothing), and writes back and reads again equal.
#include "../catalogue/FuzzSupport.h"
#include "downloads/data/DownloadModel.h"
#include "downloads/presentation/ActiveDownload.h"

#include <QJsonDocument>
#include <QVariantMap>

using namespace tavelo;

namespace {

void readStored(const QJsonObject& object) {
    try {
        const DownloadModel m =
            DownloadModel::fromJson(QJsonObject::fromVariantMap(object.toVariantMap()));
        (void)m.downloadKey();
        const DownloadModel back = DownloadModel::fromJson(
            QJsonObject::fromVariantMap(m.toJson().toJsonObject().toVariantMap()));
        fuzz::check(back == m, "finished download reads back equal");
    } catch (const JsonReadError&) {
    }
}

void readActive(const QJsonObject& object) {
    const std::optional<ActiveDownload> a = ActiveDownload::fromJson(object);
    if (!a)
        return;
    (void)a->notificationText();
    (void)a->toVariantMap(QStringLiteral("key"));
    const QByteArray metaData = QJsonDocument(a->toJson()).toJson(QJsonDocument::Compact);
    const std::optional<ActiveDownload> back =
        ActiveDownload::fromJson(QJsonDocument::fromJson(metaData).object());
    fuzz::check(back && *back == *a, "running download reads back equal");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QJsonObject object = QJsonDocument::fromJson(fuzz::bytes(data, size)).object();
    readStored(object);
    readActive(object);
    return 0;
}
