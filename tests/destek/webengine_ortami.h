// The browser engine's set-up of a test program that starts it (those named
// WEBENGINE in their folder's CMakeLists.txt): called first in main(), before
// the application object.
#pragma once
#include <QCoreApplication>
#include <QtGlobal>

// WebEngine under the sanitizers: no sandbox (root), no GPU, one process.
inline void webEngineOrtami() {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --single-process");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
