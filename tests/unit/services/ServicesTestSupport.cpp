/*
 * Gives a test encrypted boxes that can be closed and opened again with the same key and folder,
 * and a registry emptied before and after it.
 */
#include "ServicesTestSupport.h"

#include "config/AppConfig.h"
#include "foundation/AppDirectory.h"
#include "registry/ServiceLocator.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QRandomGenerator>

namespace tavelo::test {

StartupBoxes::StartupBoxes()
    : key_(32, Qt::Uninitialized) {
    // Eight 32-bit words fill exactly the 32 bytes of the key.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(key_.data()), 8);
    openAll();
}

StartupBoxes::~StartupBoxes() {
    Boxes::closeAll();
}

void StartupBoxes::reopen() {
    Boxes::closeAll();
    openAll();
}

void StartupBoxes::openAll() {
    Boxes::init(dir_.path());
    for (const QLatin1String name : BoxNames::startup())
        Boxes::open(QString(name), key_);
}

ServicesEnvironment::ServicesEnvironment() {
    sl().reset();
    AppDirectory::init();
}

ServicesEnvironment::~ServicesEnvironment() {
    sl().reset();
    AppConfig::reset();
}

} // namespace tavelo::test
