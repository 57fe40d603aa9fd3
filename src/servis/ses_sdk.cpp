#include "servis/ses_sdk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

QByteArray ses_sdk::icerik() {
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
