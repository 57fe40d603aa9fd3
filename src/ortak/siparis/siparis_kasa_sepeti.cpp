// Least form until its own screen lands.
#include "ortak/siparis/siparis_kasa_sepeti.h"

#include "platform/tercihler.h"

namespace siparis_girisi {

namespace {
QString anahtar(const QString &kod) { return QStringLiteral("kasa-sepeti:") + kod; }
}  // namespace

QCoro::Task<KasaSepeti> kasaSepeti(QString kod) {
  KasaSepeti s;
  try {
    const QString metin = Tercihler::ortak().metin(anahtar(kod));
    if (metin.isEmpty()) co_return s;
    const Json j = Json::parse(metin.toStdString());
    if (!j.is_object() || !j.contains("kalemler") || !j["kalemler"].is_array()) co_return s;
    int i = 0;
    for (const auto &e : j["kalemler"]) {
      if (!e.is_object()) co_return KasaSepeti{};
      // The key comes from the line's position, so the third stored line gets -3. A bad entry met
      // later returns a fresh cart, and the lines already read are dropped with it.
      s.kalemler << FormKalemi::saklanandan(e, -1 - i);
      ++i;
    }
    s.ekUcret = sayi(j.value("ekUcret", Json())).value_or(0);
  } catch (...) {
    // The exception may come after some lines were appended, so the partly filled cart is replaced
    // rather than returned.
    s = KasaSepeti{};
  }
  co_return s;
}

QCoro::Task<> kasaSepetiYaz(QString kod, QList<FormKalemi> kalemler, double ekUcret) {
  if (kalemler.isEmpty() && ekUcret == 0) {
    Tercihler::ortak().sil(anahtar(kod));
    co_return;
  }
  Json j = Json::object();
  j["kalemler"] = Json::array();
  for (const auto &k : kalemler) j["kalemler"].push_back(k.saklanan());
  j["ekUcret"] = ekUcret;
  // The object is stored as one string holding its serialized text, which is why the reader
  // fetches text and parses it again.
  Tercihler::ortak().yaz(anahtar(kod), Json(j.dump()));
  co_return;
}

}  // namespace siparis_girisi
