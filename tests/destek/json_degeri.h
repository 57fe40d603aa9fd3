// JSON values in tests: a value from its text, its text back (QCOMPARE cannot
// take Json itself), and Json as a column type of data-driven tests
// (QTest::addColumn<Json>). Declared here once: every test file of a test
// program shares one unit (velnora_testleri).
#pragma once
#include <QMetaType>
#include <QString>

#include "platform/json.h"

Q_DECLARE_METATYPE(Json)

namespace destek {

inline Json j(const char *metin) { return Json::parse(metin); }
inline QString yazi(const Json &d) { return QString::fromStdString(d.dump()); }

}  // namespace destek
