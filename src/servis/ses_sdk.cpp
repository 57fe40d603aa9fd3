/*
 * Finds the call page's script: a set replacement wins, then the copy beside the program, then the
 * path fixed at build time if one was defined.
 */
#include "servis/ses_sdk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {
std::optional<QByteArray> _yerine;
}

void ses_sdk::_icerikAyarla(std::optional<QByteArray> icerik) { _yerine = std::move(icerik); }

QByteArray ses_sdk::icerik() {
  // An empty replacement counts as set, so the disk is not searched.
  if (_yerine) return *_yerine;
  QStringList adaylar;
  if (QCoreApplication::instance())
    adaylar << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ses-sdk/twilio.min.js"));
#ifdef VELNORA_SES_SDK
  adaylar << QStringLiteral(VELNORA_SES_SDK);
#endif
  for (const QString &yol : adaylar) {
    QFile f(yol);
    if (f.open(QIODevice::ReadOnly)) return f.readAll();
  }
  return {};
}
