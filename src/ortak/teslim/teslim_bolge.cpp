#include "ortak/teslim/teslim_bolge.h"

#include <QDesktopServices>
#include <QUrl>
#include <stdexcept>

namespace teslim_bolge {

QString sadeTel(const QString &metin) {
  QString s;
  for (const QChar c : metin)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) s += c;
  return s;
}

QCoro::Task<bool> ac(QString baglanti) {
  const QUrl adres(baglanti, QUrl::StrictMode);
  if (!adres.isValid() || adres.scheme().isEmpty())
    throw std::runtime_error("Bağlantı açılamadı: " + baglanti.toStdString());
  co_return QDesktopServices::openUrl(adres);
}

}  // namespace teslim_bolge
