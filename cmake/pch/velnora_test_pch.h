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
