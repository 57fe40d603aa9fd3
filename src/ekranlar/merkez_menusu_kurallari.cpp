// The pure rules of the headquarters menu: its entries and counts.
#include <QSet>

#include "ekranlar/ekranlar_arka.h"
#include "ekranlar/merkez_menusu.h"

namespace merkez_menusu {

// Starts with all four keys at zero, so a lookup finds each tab even with no businesses.
// Businesses that no node names count as "subeler"; nodes of kind "isletme" then count by their
// relation. With codes A, B and C and one dealer node for A that is no franchise, B and C give
// subeler 2 and A gives bayiler 1.
QMap<QString, int> merkezSayilari(const Json &durum) {
  QMap<QString, int> s{{QStringLiteral("subeler"), 0},
                       {QStringLiteral("bayiler"), 0},
                       {QStringLiteral("franchise"), 0},
                       {QStringLiteral("farkli"), 0}};
  const ekranlar_arka::MerkezOzeti o = ekranlar_arka::merkezOzeti(durum);
  // Codes are collected from nodes of any kind, not just "isletme", so a business tied to some
  // other node is not taken for an unplaced branch in the next loop.
  QSet<QString> yerlesik;
  for (const auto &d : o.dugumler)
    if (d.firma) yerlesik.insert(*d.firma);
  for (const auto &kod : o.isletmeKodlari)
    if (!yerlesik.contains(kod)) ++s[QStringLiteral("subeler")];
  for (const auto &d : o.dugumler) {
    // A node with a relation other than the three below adds to no count.
    if (d.tur != QLatin1String("isletme")) continue;
    if (d.iliski == QLatin1String("sube"))
      ++s[QStringLiteral("subeler")];
    else if (d.iliski == QLatin1String("bayi"))
      ++s[d.franchise ? QStringLiteral("franchise") : QStringLiteral("bayiler")];
    else if (d.iliski == QLatin1String("farkli"))
      ++s[QStringLiteral("farkli")];
  }
  return s;
}

// The "farkli" entry depends on the counts, and three entries depend on the owner role; the rest
// are added unconditionally. The order of the calls is the menu order.
QList<Giris> merkezSayfalari(const Json &durum) {
  const bool sahip = ekranlar_arka::merkezOzeti(durum).rol == QLatin1String("sahip");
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

// An empty role and "sahip" give the count alone; an unknown role is shown by its raw code.
QString rolSatiri(const Json &durum) {
  QString s;
  const ekranlar_arka::MerkezOzeti o = ekranlar_arka::merkezOzeti(durum);
  const QString &rol = o.rol;
  if (!rol.isEmpty() && rol != QLatin1String("sahip")) {
    QString etiket = rol;
    if (rol == QLatin1String("genel_mudur"))
      etiket = QStringLiteral("Genel müdür");
    else if (rol == QLatin1String("bolum_muduru"))
      etiket = QStringLiteral("Bölüm müdürü");
    s = etiket + QStringLiteral(" · ");
  }
  return s + QString::number(o.isletmeSayisi) + QStringLiteral(" işletme");
}

}  // namespace merkez_menusu
