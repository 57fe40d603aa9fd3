// The pure rules of the headquarters menu: its entries and counts.
#include <QSet>

#include "ekranlar/merkez_menusu.h"
#include "zemvar/deger.h"

namespace merkez_menusu {

namespace {
QString alanMetni(const Json &m, const char *anahtar) { return deger::metinHali(json::uye(m, anahtar)); }

QList<Json> _haritalar(const Json &durum, const char *anahtar) {
  QList<Json> l;
  if (!durum.is_object()) return l;
  auto it = durum.find(anahtar);
  if (it == durum.end() || !it->is_array()) return l;
  for (const auto &o : *it)
    if (o.is_object()) l.append(o);
  return l;
}

}  // namespace

QMap<QString, int> merkezSayilari(const Json &durum) {
  QMap<QString, int> s{{QStringLiteral("subeler"), 0},
                       {QStringLiteral("bayiler"), 0},
                       {QStringLiteral("franchise"), 0},
                       {QStringLiteral("farkli"), 0}};
  const QList<Json> dugumler = _haritalar(durum, "dugumler");
  QSet<QString> yerlesik;
  for (const auto &d : dugumler)
    if (d.contains("firma") && !d["firma"].is_null()) yerlesik.insert(alanMetni(d, "firma"));
  for (const auto &i : _haritalar(durum, "isletmeler"))
    if (!yerlesik.contains(alanMetni(i, "kod"))) ++s[QStringLiteral("subeler")];
  for (const auto &d : dugumler) {
    if (alanMetni(d, "tur") != QLatin1String("isletme")) continue;
    const QString iliski = alanMetni(d, "iliski");
    if (iliski == QLatin1String("sube"))
      ++s[QStringLiteral("subeler")];
    else if (iliski == QLatin1String("bayi"))
      ++s[json::dogruMu(d, "franchise") ? QStringLiteral("franchise") : QStringLiteral("bayiler")];
    else if (iliski == QLatin1String("farkli"))
      ++s[QStringLiteral("farkli")];
  }
  return s;
}

QList<Giris> merkezSayfalari(const Json &durum) {
  const bool sahip = alanMetni(durum, "rol") == QLatin1String("sahip");
  const bool farkli = merkezSayilari(durum).value(QStringLiteral("farkli")) > 0;
  QList<Giris> l;
  auto ekle = [&](const char *ad, const char *sekme, const char *simge, bool kosul = true) {
    if (kosul) l.append({QString::fromUtf8(ad), QString::fromUtf8(sekme), QString::fromUtf8(simge)});
  };
  ekle("Özet", "ozet", "📊");
  ekle("Çağrı merkezi", "cagri", "📞");
  ekle("Şubeler", "subeler", "🏪");
  ekle("Bayiler", "bayiler", "🤝");
  ekle("Franchise", "franchise", "🏷");
  ekle("Farklı tür", "farkli", "🧩", farkli);
  ekle("Duyurular", "duyurular", "📢");
  ekle("Kampanyalar", "kampanyalar", "🎯");
  ekle("İşe alım", "ise-alim", "👥");
  ekle("Anlaşmalı firmalar", "anlasmali", "📇");
  ekle("Menü şablonu", "menu", "🍽", sahip);
  ekle("Ödemeler", "odemeler", "💳", sahip);
  ekle("Genel muhasebe", "muhasebe", "💰");
  ekle("Reklam panoları", "reklamlar", "📺");
  ekle("İzinler", "izinler", "🔐");
  ekle("Şema", "sema", "🗂");
  ekle("Gün sonu", "gunsonu", "🧾");
  ekle("Ayarlar", "ayar", "⚙", sahip);
  return l;
}

QString rolSatiri(const Json &durum) {
  QString s;
  const QString rol = alanMetni(durum, "rol");
  if (!rol.isEmpty() && rol != QLatin1String("sahip")) {
    QString etiket = rol;
    if (rol == QLatin1String("genel_mudur"))
      etiket = QStringLiteral("Genel müdür");
    else if (rol == QLatin1String("bolum_muduru"))
      etiket = QStringLiteral("Bölüm müdürü");
    s = etiket + QStringLiteral(" · ");
  }
  int adet = 0;
  if (durum.is_object() && durum.contains("isletmeler") && durum["isletmeler"].is_array())
    adet = int(durum["isletmeler"].size());
  return s + QString::number(adet) + QStringLiteral(" işletme");
}

}  // namespace merkez_menusu
