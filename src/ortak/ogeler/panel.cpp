/*
 * Keeps the page catalogue in one table and derives the rest from it: titles, identifiers, the
 * page list and most web paths. Paths are turned back into pages by comparing them with webYolu of
 * each page, so both directions share one source. The menu groups name their pages by path, and
 * panelBolumleri joins them with the titles. Opening a page passes through sayfaAc, which asks the
 * open page first and changes the observed current page only when that page does not take the
 * request.
 */
#include "ortak/ogeler/panel.h"

namespace {

struct SayfaBilgisi {
  Sayfa sayfa;
  const char *ad;
  QString baslik;
};

// The rows stand in the order of the enum Sayfa, because _bilgi finds a row by position. A new
// page needs its enumerator and its row at the same place; otherwise the pages after it get their
// neighbour's title and path.
const QList<SayfaBilgisi> &_bilgiler() {
  static const QList<SayfaBilgisi> liste = {
      {Sayfa::ozet, "ozet", QStringLiteral("Özet")},
      {Sayfa::kuryeler, "kuryeler", QStringLiteral("Kuryeler")},
      {Sayfa::siparisler, "siparisler", QStringLiteral("Siparişler")},
      {Sayfa::mutfak, "mutfak", QStringLiteral("Mutfak")},
      {Sayfa::rezerve, "rezerve", QStringLiteral("Rezerve")},
      {Sayfa::havuz, "havuz", QStringLiteral("Havuz")},
      {Sayfa::dagitim, "dagitim", QStringLiteral("Dağıtım")},
      {Sayfa::paketIlanlari, "paketIlanlari", QStringLiteral("Paket ilanları")},
      {Sayfa::gecmis, "gecmis", QStringLiteral("Geçmiş")},
      {Sayfa::mesaiPlani, "mesaiPlani", QStringLiteral("Mesai planı")},
      {Sayfa::performans, "performans", QStringLiteral("Performans")},
      {Sayfa::masalar, "masalar", QStringLiteral("Masalar")},
      {Sayfa::stok, "stok", QStringLiteral("Stok")},
      {Sayfa::muhasebe, "muhasebe", QStringLiteral("Muhasebe")},
      {Sayfa::araclar, "araclar", QStringLiteral("Araçlar")},
      {Sayfa::makineler, "makineler", QStringLiteral("Makineler")},
      {Sayfa::kiralama, "kiralama", QStringLiteral("Kiralama")},
      {Sayfa::firmalar, "firmalar", QStringLiteral("Firmalar")},
      {Sayfa::havuzlar, "havuzlar", QStringLiteral("Havuzlar")},
      {Sayfa::site, "site", QStringLiteral("Siteniz")},
      {Sayfa::whatsapp, "whatsapp", QStringLiteral("WhatsApp")},
      {Sayfa::urunler, "urunler", QStringLiteral("Ürünler")},
      {Sayfa::calisanlar, "calisanlar", QStringLiteral("Çalışanlar")},
      {Sayfa::ilan, "ilan", QStringLiteral("İlan ver")},
      {Sayfa::asistan, "asistan", QStringLiteral("Asistan")},
      {Sayfa::ayarlar, "ayarlar", QStringLiteral("Ayarlar")},
      {Sayfa::hareketler, "hareketler", QStringLiteral("Hareketler")},
      {Sayfa::izinler, "izinler", QStringLiteral("İzinler")},
      {Sayfa::merkezden, "merkezden", QStringLiteral("Merkezden")},
      {Sayfa::hesabim, "hesabim", QStringLiteral("🔑 Hesabım")},
  };
  return liste;
}

// The enum value is the index: Sayfa::mutfak is 3 and reads the fourth row, "Mutfak". A value
// without a row would be out of range for at().
const SayfaBilgisi &_bilgi(Sayfa s) { return _bilgiler().at(static_cast<int>(s)); }

}  // namespace

QString baslik(Sayfa sayfa) { return _bilgi(sayfa).baslik; }
QString sayfaAdi(Sayfa sayfa) { return QString::fromLatin1(_bilgi(sayfa).ad); }
QString metinBicimi(Sayfa sayfa) { return QStringLiteral("Sayfa.") + sayfaAdi(sayfa); }

namespace panel {

const QList<Sayfa> &tumSayfalar() {
  static const QList<Sayfa> liste = [] {
    QList<Sayfa> l;
    for (const auto &b : _bilgiler()) l.append(b.sayfa);
    return l;
  }();
  return liste;
}

// The default joins "/panel/" and the identifier, so Sayfa::kuryeler gives "/panel/kuryeler". A
// page whose path differs needs its own case: mesaiPlani has a hyphen in its path, and havuz lives
// under "/panel/paketler". Two pages must not share a path, since yoldanSayfa returns the first
// match.
QString webYolu(Sayfa sayfa) {
  switch (sayfa) {
    case Sayfa::ozet:
      return QStringLiteral("/panel");
    case Sayfa::havuz:
      return QStringLiteral("/panel/paketler");
    case Sayfa::mesaiPlani:
      return QStringLiteral("/panel/mesai-plani");
    case Sayfa::masalar:
      return QStringLiteral("/panel/masalar");
    case Sayfa::stok:
      return QStringLiteral("/panel/stok");
    case Sayfa::muhasebe:
      return QStringLiteral("/panel/muhasebe");
    case Sayfa::paketIlanlari:
      return QStringLiteral("/panel/paket-ilanlari");
    case Sayfa::firmalar:
      return QStringLiteral("/panel/ortak-havuz");
    default:
      return QStringLiteral("/panel/") + sayfaAdi(sayfa);
  }
}

// The whole text must match: "/panel/stok/" or a path with a query finds no page, and neither does
// "/panel/havuz", as havuz answers to "/panel/paketler".
std::optional<Sayfa> yoldanSayfa(const QString &yol) {
  for (Sayfa s : tumSayfalar())
    if (webYolu(s) == yol) return s;
  return std::nullopt;
}

void webYoluylaGit(const QString &yol) {
  if (auto s = yoldanSayfa(yol)) sayfaAc(*s);
}

namespace {
// Held for the whole run, so whatever the function captures must live as long, or the function
// must be replaced by an empty one first.
std::function<bool(Sayfa)> &_acikSayfaSorusu() {
  static std::function<bool(Sayfa)> soru;
  return soru;
}
}  // namespace

void sayfaAc(Sayfa sayfa) {
  // When the open page answers true, panelSayfasi keeps its value and its observers hear nothing.
  // Without a question, or on false, the page changes below.
  if (const auto &soru = _acikSayfaSorusu(); soru && soru(sayfa)) return;
  panelSayfasi().ayarla(sayfa);
}

void acikSayfaSorusu(std::function<bool(Sayfa)> soru) { _acikSayfaSorusu() = std::move(soru); }

// Each path must equal what webYolu returns for its page, letter for letter. Four pages stand in
// no group: paketIlanlari, izinler, merkezden and hesabim.
const QList<MenuGrubu> &menuGruplari() {
  static const QList<MenuGrubu> gruplar = {
      {QStringLiteral("Satış"),
       QStringLiteral("satis"),
       {"/panel", "/panel/siparisler", "/panel/mutfak", "/panel/rezerve", "/panel/masalar", "/panel/urunler",
        "/panel/site", "/panel/whatsapp"}},
      {QStringLiteral("Teslimat"),
       QStringLiteral("teslimat"),
       {"/panel/paketler", "/panel/dagitim", "/panel/kuryeler", "/panel/ortak-havuz", "/panel/havuzlar"}},
      {QStringLiteral("Ekip"),
       QStringLiteral("ekip"),
       {"/panel/mesai-plani", "/panel/calisanlar", "/panel/performans", "/panel/ilan"}},
      {QStringLiteral("Stok ve muhasebe"),
       QStringLiteral("stok"),
       {"/panel/stok", "/panel/muhasebe", "/panel/araclar", "/panel/makineler", "/panel/kiralama"}},
      {QStringLiteral("İşletme"),
       QStringLiteral("isletme"),
       {"/panel/gecmis", "/panel/asistan", "/panel/ayarlar", "/panel/hareketler"}},
  };
  return gruplar;
}

// Follows the order of the menu, not of the enum, and starts with "Özet" at "/panel". A path in a
// group that matches no page is left out silently, so a mistyped one shows only as a missing
// section. The list is built anew at each call.
QList<PanelBolumu> panelBolumleri() {
  QList<PanelBolumu> sonuc;
  for (const auto &g : menuGruplari())
    for (const auto &yol : g.yollar)
      for (Sayfa s : tumSayfalar())
        if (webYolu(s) == yol) sonuc.append({baslik(s), yol});
  return sonuc;
}

GozlenenDeger<Sayfa> &panelSayfasi() {
  static GozlenenDeger<Sayfa> deger(Sayfa::ozet);
  return deger;
}

}  // namespace panel
