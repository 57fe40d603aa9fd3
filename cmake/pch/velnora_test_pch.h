// Precompiled header of the test executables, one for all of them: every
// test links the top library too, so all compile with the same flags and
// reuse one PCH (REUSE_FROM velnora_test_pch).
// Only headers from outside the project: a change of our own headers does not
// rebuild the PCH.
#pragma once
#include <QtCore/QtCore>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#if __has_include(<qcoro/qcorotask.h>)
#include <qcoro/qcorotask.h>
#endif

#ifdef QT_NETWORK_LIB
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#endif

#ifdef QT_WIDGETS_LIB
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>
#endif

// Qt Test's polling waits give up after 5 s by default. Under the sanitizers
// on a loaded machine a page's first reads alone can take longer, and a wait
// that gives up early fails a test that would have passed: the default here
// is 30 s. A wait still ends as soon as its condition holds.
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 30000)
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, 30000)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 30000)
