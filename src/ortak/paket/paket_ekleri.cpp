#include "ortak/paket/paket_ekleri.h"

#include <QDateTime>

#include "veri/havuz.h"

namespace paket_ekleri {

namespace {
bool iadeAlaniVar(const Json &m, const char *ad) {
  return m.is_object() && m.contains(ad) && !m[ad].is_null();
}
QString iadeSaati(const Json &m, const char *ad) {
  const Json &d = m[ad];
  if (!d.is_number()) return QString();
  return QDateTime::fromMSecsSinceEpoch(havuz::tamSayi(d)).toString(QStringLiteral("HH:mm"));
}
}  // namespace

QString iadeDurumu(const Json &iade) {
  if (iadeAlaniVar(iade, "kapanis")) {
    const Json &k = iade.contains("kod") ? iade["kod"] : Json();
    QString kod = k.is_string() ? QString::fromStdString(k.get<std::string>())
                                : (k.is_number() ? QString::fromStdString(k.dump()) : QString());
    return QStringLiteral("Kapandı · ") + kod;
  }
  const bool kurye = iadeAlaniVar(iade, "kuryeTeslim");
  const bool yonetici = iadeAlaniVar(iade, "yoneticiTeslim");
  if (kurye && !yonetici)
    return QStringLiteral("Kurye teslim etti (") + iadeSaati(iade, "kuryeTeslim") +
           QStringLiteral("); işletme \"Teslim aldım\" demeli");
  if (yonetici && !kurye) return QStringLiteral("İşletme teslim aldı; kurye 'İadeyi teslim ettim' demeli");
  if (!iadeAlaniVar(iade, "kuryeAldi")) return QStringLiteral("Kurye bekleniyor");
  return QStringLiteral("Kurye müşteriden aldı (") + iadeSaati(iade, "kuryeAldi") +
         QStringLiteral("), dönüyor");
}

}  // namespace paket_ekleri
