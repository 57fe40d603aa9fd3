#include "ortak/paket/paket_ekleri.h"

#include <QDateTime>

namespace paket_ekleri {

namespace {
bool varMi(const Json &m, const char *ad) { return m.is_object() && m.contains(ad) && !m[ad].is_null(); }
QString iadeSaati(const Json &m, const char *ad) {
  const Json &d = m[ad];
  if (!d.is_number()) return QString();
  return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(d.get<double>())).toString(QStringLiteral("HH:mm"));
}
}  // namespace

QString iadeDurumu(const Json &iade) {
  if (varMi(iade, "kapanis")) {
    const Json &k = iade.contains("kod") ? iade["kod"] : Json();
    QString kod = k.is_string() ? QString::fromStdString(k.get<std::string>())
                                : (k.is_number() ? QString::fromStdString(k.dump()) : QString());
    return QStringLiteral("Kapandı · ") + kod;
  }
  const bool kurye = varMi(iade, "kuryeTeslim");
  const bool yonetici = varMi(iade, "yoneticiTeslim");
  if (kurye && !yonetici)
    return QStringLiteral("Kurye teslim etti (") + iadeSaati(iade, "kuryeTeslim") +
           QStringLiteral("); işletme \"Teslim aldım\" demeli");
  if (yonetici && !kurye) return QStringLiteral("İşletme teslim aldı; kurye 'İadeyi teslim ettim' demeli");
  if (!varMi(iade, "kuryeAldi")) return QStringLiteral("Kurye bekleniyor");
  return QStringLiteral("Kurye müşteriden aldı (") + iadeSaati(iade, "kuryeAldi") + QStringLiteral("), dönüyor");
}

}  // namespace paket_ekleri
