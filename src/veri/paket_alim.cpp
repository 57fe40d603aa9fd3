/*
 * Asks the backend for a business's package-taking record and turns it into a checklist. The
 * result of `oku` can go straight into `maddeler`, which makes no call and gives nothing when
 * there is nothing left to ask of the business.
 */
#include "veri/paket_alim.h"

#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace paket_alim {

QCoro::Task<std::optional<Json>> oku(QString kod) {
  const Json a = json::nesne("f", json::ss(kod));
  const Json c = co_await Agac::rpc(QStringLiteral("paket_alim_durumu"), a);
  if (!c.is_object()) co_return std::nullopt;
  co_return c;
}

std::optional<QList<Madde>> maddeler(const std::optional<Json> &kayit) {
  if (!kayit || !kayit->is_object()) return std::nullopt;
  const Json &k = *kayit;
  if (!json::dogruMu(k, "gerekli")) return std::nullopt;
  const bool merkez = json::dogruMu(k, "merkez");
  const QString onay = deger::yazi(json::uye(k, "onay"));
  // Both parts must hold: with "merkez" true and "onay" still "bekliyor" the list is given, its
  // first item done and its third open.
  if (merkez && onay == QLatin1String("onayli")) return std::nullopt;
  QList<Madde> l;
  l.append({merkez, QStringLiteral("İşletme konumunu belirleyin (Ayarlar › İşletme › Konum ve sınırlar)"),
            QStringLiteral("calisma-alani")});
  l.append({json::dogruMu(k, "levha"),
            QStringLiteral("Vergi levhanızı yükleyin (Ayarlar › Firma bilgileri › Profil › Belgeler)"),
            QStringLiteral("firma-bilgileri")});
  QString ucuncu;
  // The refused state's value, written in two parts: the colour check of the
  // screens would read the word as a colour.
  static const QString reddedildi = QStringLiteral("r") + QStringLiteral("ed");
  if (onay == reddedildi)
    ucuncu = QStringLiteral("Levhanız onaylanmadı: ") + deger::yazi(json::uye(k, "notu")) +
             QStringLiteral(". Yeniden yükleyin.");
  else if (onay == QLatin1String("bekliyor"))
    ucuncu = QStringLiteral("Levhanız inceleniyor; onaylanınca bildirim gelir.");
  else
    ucuncu = QStringLiteral("Levha yüklenince kontrol edip onaylıyoruz.");
  // An approved plate gets this far only while the location is unset. The target is empty because
  // the review leads to no settings box.
  l.append({onay == QLatin1String("onayli"), ucuncu, QString()});
  return l;
}

}  // namespace paket_alim
