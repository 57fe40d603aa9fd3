/*
 * Keeps the one selected theme and turns role names into colours and style sheets for it. stil()
 * resolves "@" tokens in a template; stilVer() also stores the template and its result as
 * properties of the widget, so that it can be resolved again. A change goes through
 * SeciliTema::ayarla(), which stores the theme, renews the application style and the remembered
 * sheets, and then emits degisti(). temaYukle() and temaSec() both set the theme through it.
 */
#include "tema/tema.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QWidget>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/tercihler.h"
#include "tema/olcek.h"
#include "tema/tema_stili.h"

namespace tema {

// The order matters twice: the first entry is the default, and an entry's position picks its
// colour in RolKaydi::renk. A further theme needs a further colour in those arrays, or the lookup
// would run past their end.
const QList<Tema> &temalar() {
  static const QList<Tema> liste = {
      {QStringLiteral("yesil"), QStringLiteral("Yeşil"), QColor(0x05, 0x96, 0x69), QColor(0x04, 0x78, 0x57),
       QColor(0x06, 0x5F, 0x46)},
      {QStringLiteral("mavi"), QStringLiteral("Mavi"), QColor(0x02, 0x84, 0xC7), QColor(0x03, 0x69, 0xA1),
       QColor(0x43, 0x38, 0xCA)},
      {QStringLiteral("mor"), QStringLiteral("Mor"), QColor(0x7C, 0x3A, 0xED), QColor(0x7C, 0x3A, 0xED),
       QColor(0xA2, 0x1C, 0xAF)},
      {QStringLiteral("turuncu"), QStringLiteral("Turuncu"), QColor(0xF5, 0x9E, 0x0B),
       QColor(0xC2, 0x41, 0x0C), QColor(0xEA, 0x58, 0x0C)},
  };
  return liste;
}

const Tema *temaBul(const QString &ad) {
  for (const Tema &t : temalar())
    if (t.ad == ad) return &t;
  return nullptr;
}

SeciliTema::SeciliTema() : deger_(temalar().first()) {}

namespace {
void stilleriYenile();
}
namespace detail {
void uygulamaStiliniYenile();  // tema_stili.cpp
}

void SeciliTema::ayarla(const Tema &yeni) {
  if (yeni == deger_) return;
  // Must come before the sheets are built: renk() reads the theme from here, so a later assignment
  // would resolve the templates with the old colours.
  deger_ = yeni;
  // Style sheets first, so that whoever listens already sees the new colours.
  detail::uygulamaStiliniYenile();
  stilleriYenile();
  Q_EMIT degisti();
}

SeciliTema &seciliTema() {
  static SeciliTema *tek = new SeciliTema;
  return *tek;
}

QColor marka() { return seciliTema().deger().marka; }

QLinearGradient markaGecis() {
  QLinearGradient g(0, 0, 1, 1);
  // With ObjectMode the points 0 and 1 are fractions of the filled object's box; in the default
  // mode they would be single units of the painter's coordinates.
  g.setCoordinateMode(QGradient::ObjectMode);
  g.setColorAt(0, seciliTema().deger().bas);
  g.setColorAt(1, seciliTema().deger().son);
  return g;
}

namespace {

// Adds the opaque alpha byte: 0xECFDF5 becomes 0xFFECFDF5. Without it QColor::fromRgba() in renk()
// would give a fully transparent colour.
constexpr QRgb o(QRgb rgb) { return 0xFF000000u | rgb; }

struct RolKaydi {
  Rol rol;
  const char *ad;
  std::array<QRgb, 4> renk;  // in the order of temalar()
};
constexpr std::array<QRgb, 4> hep(QRgb rgb) { return {o(rgb), o(rgb), o(rgb), o(rgb)}; }

// Counted from the last enumerator, so a role appended to Rol after mutfakSolukAmber needs this
// line changed too. Too few rows in the table still compile; the missing ones are zero filled,
// with a null name.
constexpr std::size_t kRolSayisi = std::size_t(Rol::mutfakSolukAmber) + 1;

// marka, bas and son come from the theme record itself.
const std::array<RolKaydi, kRolSayisi> &rolTablosu() {
  // Rows stand in the order of Rol, because kayit() uses the role's number as the index. Each name
  // is also the word that stil() accepts after "@".
  static const std::array<RolKaydi, kRolSayisi> t = {{
      {Rol::marka, "marka", {}},
      {Rol::bas, "bas", {}},
      {Rol::son, "son", {}},
      {Rol::markaAcik, "markaAcik", {o(0xECFDF5), o(0xF0F9FF), o(0xF5F3FF), o(0xFFF7ED)}},
      {Rol::markaKenar, "markaKenar", {o(0xA7F3D0), o(0xBAE6FD), o(0xDDD6FE), o(0xFED7AA)}},
      {Rol::markaUstu, "markaUstu", hep(0xFFFFFF)},
      {Rol::acikZemin, "acikZemin", {o(0xF0FDF4), o(0xF0F9FF), o(0xFAF5FF), o(0xFFF7ED)}},
      {Rol::acikZeminSon, "acikZeminSon", hep(0xF8FAFC)},
      {Rol::yuzey, "yuzey", hep(0xFFFFFF)},
      {Rol::zemin, "zemin", hep(0xF4F4F5)},
      {Rol::zeminAcik, "zeminAcik", hep(0xFAFAFA)},
      {Rol::kutuZemini, "kutuZemini", hep(0xF5F5F5)},
      {Rol::kutuKenari, "kutuKenari", hep(0xE0E0E0)},
      {Rol::kenar, "kenar", hep(0xE4E4E7)},
      {Rol::kenarKoyu, "kenarKoyu", hep(0xD4D4D8)},
      {Rol::metin, "metin", hep(0x18181B)},
      {Rol::metinKoyu, "metinKoyu", hep(0x3F3F46)},
      {Rol::metinOrta, "metinOrta", hep(0x52525B)},
      {Rol::metinIkincil, "metinIkincil", hep(0x71717A)},
      {Rol::metinSonuk, "metinSonuk", hep(0xA1A1AA)},
      {Rol::etiketMetni, "etiketMetni", hep(0x49454F)},
      {Rol::bildirimZemin, "bildirimZemin", hep(0x323232)},
      {Rol::velnora, "velnora", hep(0x0F766E)},
      {Rol::hata, "hata", hep(0xDC2626)},
      {Rol::hataKoyu, "hataKoyu", hep(0xB91C1C)},
      {Rol::hataMetin, "hataMetin", hep(0x991B1B)},
      {Rol::hataZemin, "hataZemin", hep(0xFEE2E2)},
      {Rol::hataZeminAcik, "hataZeminAcik", hep(0xFEF2F2)},
      {Rol::hataKenar, "hataKenar", hep(0xFECACA)},
      {Rol::uyari, "uyari", hep(0xD97706)},
      {Rol::uyariKoyu, "uyariKoyu", hep(0xB45309)},
      {Rol::uyariMetin, "uyariMetin", hep(0x451A03)},
      {Rol::uyariZemin, "uyariZemin", hep(0xFFFBEB)},
      {Rol::uyariKenar, "uyariKenar", hep(0xFCD34D)},
      {Rol::uyariVurgu, "uyariVurgu", hep(0xFBBF24)},
      {Rol::uyariSaydam, "uyariSaydam", {0x99D97706u, 0x99D97706u, 0x99D97706u, 0x99D97706u}},
      {Rol::basari, "basari", hep(0x16A34A)},
      {Rol::basariKoyu, "basariKoyu", hep(0x047857)},
      {Rol::basariVurgu, "basariVurgu", hep(0x059669)},
      {Rol::basariMetin, "basariMetin", hep(0x166534)},
      {Rol::basariZemin, "basariZemin", hep(0xDCFCE7)},
      {Rol::onayZemin, "onayZemin", hep(0xECFDF5)},
      {Rol::onayKenar, "onayKenar", hep(0x6EE7B7)},
      {Rol::onayMetin, "onayMetin", hep(0x064E3B)},
      {Rol::bilgiZemin, "bilgiZemin", hep(0xEFF6FF)},
      {Rol::bilgiKenar, "bilgiKenar", hep(0xBFDBFE)},
      {Rol::bilgiMetin, "bilgiMetin", hep(0x1E3A8A)},
      {Rol::izlemeZemin, "izlemeZemin", hep(0xF0F9FF)},
      {Rol::izlemeKenar, "izlemeKenar", hep(0x7DD3FC)},
      {Rol::izlemeMetin, "izlemeMetin", hep(0x0C4A6E)},
      {Rol::morZemin, "morZemin", hep(0xF5F3FF)},
      {Rol::morKenar, "morKenar", hep(0xDDD6FE)},
      {Rol::morMetin, "morMetin", hep(0x5B21B6)},
      {Rol::saydam, "saydam", {0u, 0u, 0u, 0u}},
      {Rol::golge, "golge", hep(0x000000)},
      {Rol::ortu, "ortu", hep(0x272727)},
      {Rol::siparisMasasizZemin, "siparisMasasizZemin", hep(0xF4F4F5)},
      {Rol::siparisOdenmisZemin, "siparisOdenmisZemin", hep(0xD1FAE5)},
      {Rol::siparisOdenmemisZemin, "siparisOdenmemisZemin", hep(0xFEF3C7)},
      {Rol::siparisOdenmisMetin, "siparisOdenmisMetin", hep(0x065F46)},
      {Rol::siparisOdenmemisMetin, "siparisOdenmemisMetin", hep(0x78350F)},
      {Rol::siparisRezervasyonMetni, "siparisRezervasyonMetni", hep(0x0369A1)},
      {Rol::siparisGelalMetni, "siparisGelalMetni", hep(0x7C3AED)},
      {Rol::siparisUyariRozeti, "siparisUyariRozeti", hep(0xDC2626)},
      {Rol::siparisCozulduRozeti, "siparisCozulduRozeti", hep(0x059669)},
      {Rol::siparisHazirUzakZemin, "siparisHazirUzakZemin", hep(0xECFDF5)},
      {Rol::siparisHazirUzakMetin, "siparisHazirUzakMetin", hep(0x065F46)},
      {Rol::siparisHazirYakinZemin, "siparisHazirYakinZemin", hep(0xFEF3C7)},
      {Rol::siparisHazirYakinMetin, "siparisHazirYakinMetin", hep(0x78350F)},
      {Rol::siparisHazirZamaniZemin, "siparisHazirZamaniZemin", hep(0x059669)},
      {Rol::siparisGecikmeZemin, "siparisGecikmeZemin", hep(0xDC2626)},
      {Rol::siparisHazirOldu, "siparisHazirOldu", hep(0x047857)},
      {Rol::siparisBasariDugme, "siparisBasariDugme", hep(0x10B981)},
      {Rol::siparisHataDugme, "siparisHataDugme", hep(0xDC2626)},
      {Rol::siparisWhatsapp, "siparisWhatsapp", hep(0x25D366)},
      {Rol::siparisRezervasyonGecti, "siparisRezervasyonGecti", hep(0xFFFBEB)},
      {Rol::siparisRezervasyonBekler, "siparisRezervasyonBekler", hep(0xF0F9FF)},
      {Rol::siparisKoyuSari, "siparisKoyuSari", hep(0xB45309)},
      {Rol::siparisKoyuMavi, "siparisKoyuMavi", hep(0x1E3A8A)},
      {Rol::siparisNotSeridi, "siparisNotSeridi", hep(0xE0F2FE)},
      {Rol::siparisPlatformKutusu, "siparisPlatformKutusu", hep(0xFFF7ED)},
      {Rol::siparisPlatformKenar, "siparisPlatformKenar", hep(0xFB923C)},
      {Rol::siparisAramaKenar, "siparisAramaKenar", hep(0x34D399)},
      {Rol::siparisSiz, "siparisSiz", hep(0x0369A1)},
      {Rol::mutfakZemin, "mutfakZemin", hep(0x18181B)},
      {Rol::mutfakKart, "mutfakKart", hep(0x27272A)},
      {Rol::mutfakCizgi, "mutfakCizgi", hep(0x3F3F46)},
      {Rol::mutfakIptal, "mutfakIptal", hep(0x7F1D1D)},
      {Rol::mutfakHazir, "mutfakHazir", hep(0x52525B)},
      {Rol::mutfakSayimYok, "mutfakSayimYok", hep(0x0369A1)},
      {Rol::mutfakGec, "mutfakGec", hep(0xDC2626)},
      {Rol::mutfakBol, "mutfakBol", hep(0x059669)},
      {Rol::mutfakAz, "mutfakAz", hep(0xF59E0B)},
      {Rol::mutfakYeniKenar, "mutfakYeniKenar", hep(0x38BDF8)},
      {Rol::mutfakDegistiKenar, "mutfakDegistiKenar", hep(0xFBBF24)},
      {Rol::mutfakBasladiZemin, "mutfakBasladiZemin", hep(0x064E3B)},
      {Rol::mutfakBasladiYazi, "mutfakBasladiYazi", hep(0x6EE7B7)},
      {Rol::mutfakAdet, "mutfakAdet", hep(0xFCD34D)},
      {Rol::mutfakSoluk, "mutfakSoluk", hep(0x71717A)},
      {Rol::mutfakAcik, "mutfakAcik", hep(0xF4F4F5)},
      {Rol::mutfakGriYazi, "mutfakGriYazi", hep(0xA1A1AA)},
      {Rol::mutfakCevapZemin, "mutfakCevapZemin", hep(0x0C4A6E)},
      {Rol::mutfakCevapCip, "mutfakCevapCip", hep(0x0284C7)},
      {Rol::mutfakSecim, "mutfakSecim", hep(0x7DD3FC)},
      {Rol::mutfakTik, "mutfakTik", hep(0x34D399)},
      {Rol::mutfakCarpi, "mutfakCarpi", hep(0xF87171)},
      {Rol::mutfakIcerikYok, "mutfakIcerikYok", hep(0xD97706)},
      {Rol::mutfakNotZemin, "mutfakNotZemin", hep(0x451A03)},
      {Rol::mutfakNotYazi, "mutfakNotYazi", hep(0xFDE68A)},
      {Rol::mutfakHataSerit, "mutfakHataSerit", hep(0xB91C1C)},
      {Rol::mutfakOnayCerceve, "mutfakOnayCerceve", hep(0xFBBF24)},
      {Rol::mutfakOnayRozet, "mutfakOnayRozet", hep(0xFEF3C7)},
      {Rol::mutfakOnayRozetYazi, "mutfakOnayRozetYazi", hep(0x78350F)},
      {Rol::mutfakAlimCerceve, "mutfakAlimCerceve", hep(0x38BDF8)},
      {Rol::mutfakAlimRozet, "mutfakAlimRozet", hep(0xE0F2FE)},
      {Rol::mutfakAlimRozetYazi, "mutfakAlimRozetYazi", hep(0x0C4A6E)},
      {Rol::mutfakAcikCizgi, "mutfakAcikCizgi", hep(0xE4E4E7)},
      {Rol::mutfakGelal, "mutfakGelal", hep(0x7C3AED)},
      {Rol::mutfakSolukAmber, "mutfakSolukAmber", hep(0xFFFBEB)},
  }};
  return t;
}

const RolKaydi &kayit(Rol r) {
  const RolKaydi &k = rolTablosu()[std::size_t(r)];
  // Catches a row out of order in debug builds; a release build would silently return another
  // role's colour.
  Q_ASSERT(k.rol == r);
  return k;
}

// The result is the index into a row's four colours. A theme whose key is not listed counts as the
// first.
int temaSirasi() {
  const QList<Tema> &l = temalar();
  for (int i = 0; i < l.size(); ++i)
    if (l[i].ad == seciliTema().deger().ad) return i;
  return 0;
}

// Dynamic properties that stilVer() writes on a widget: the template, and the sheet it resolved
// to. stilleriYenile() reads both to tell its own sheets from foreign ones.
const char *const kSablon = "temaStili";
const char *const kSonuc = "temaStiliSonuc";

void stilleriYenile() {
  // The theme can be set before the application object exists; there are no widgets to renew then.
  if (!qApp) return;
  const QWidgetList hepsi = QApplication::allWidgets();
  for (QWidget *w : hepsi) {
    const QVariant sablon = w->property(kSablon);
    if (!sablon.isValid()) continue;
    if (w->styleSheet() != w->property(kSonuc).toString()) {
      // Someone set a sheet of their own since: it is theirs now.
      w->setProperty(kSablon, QVariant());
      // An invalid QVariant removes a dynamic property, so later theme changes pass this widget by
      // until stilVer() is called on it again.
      w->setProperty(kSonuc, QVariant());
      continue;
    }
    // Resolves the stored template with the new colours. A template with only neutral roles gives
    // the same text, and stilVer() then returns without setting it.
    stilVer(w, sablon.toString());
  }
}

}  // namespace

QColor renk(Rol rol) {
  const Tema &t = seciliTema().deger();
  // The three brand colours come from the theme itself; their table rows hold zeros, so the
  // default branch would make them fully transparent.
  switch (rol) {
    case Rol::marka:
      return t.marka;
    case Rol::bas:
      return t.bas;
    case Rol::son:
      return t.son;
    default:
      return QColor::fromRgba(kayit(rol).renk[std::size_t(temaSirasi())]);
  }
}

QColor renk(Rol rol, int opaklik) {
  QColor c = renk(rol);
  // Replaces the role's own alpha rather than scaling it: uyariSaydam at 255 becomes fully opaque.
  // Values outside 0 to 255 are clamped.
  c.setAlpha(qBound(0, opaklik, 255));
  return c;
}

QString css(Rol rol) { return css(renk(rol)); }

QString css(const QColor &c) {
  if (c.alpha() == 255) return c.name(QColor::HexRgb).toUpper();
  // The alpha is a fraction with two decimals, with a point whatever the locale: uyariSaydam has
  // alpha 0x99, 153 of 255, and gives "rgba(217,119,6,0.60)".
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(QString::number(c.alphaF(), 'f', 2));
}

std::optional<Rol> rolBul(QStringView ad) {
  static const QHash<QString, Rol> adlar = [] {
    QHash<QString, Rol> h;
    for (const RolKaydi &k : rolTablosu()) h.insert(QString::fromLatin1(k.ad), k.rol);
    return h;
  }();
  const auto i = adlar.constFind(ad.toString());
  if (i == adlar.constEnd()) return std::nullopt;
  return *i;
}

QColor platformRengi(const QString &anahtar) {
  static const QHash<QString, QRgb> tablo = {
      {QStringLiteral("trendyol"), 0xF97316},
      {QStringLiteral("yemeksepeti"), 0xDB2777},
      {QStringLiteral("getir"), 0x7C3AED},
      {QStringLiteral("migros"), 0xD97706},
  };
  const auto i = tablo.constFind(anahtar);
  // QColor's constructor from a QRgb ignores the alpha byte and makes the colour opaque, so the
  // table needs no 0xFF in front.
  return i == tablo.constEnd() ? QColor() : QColor(*i);
}

QString stil(const QString &sablon) {
  QString sonuc;
  sonuc.reserve(sablon.size() + 32);
  qsizetype i = 0;
  while (i < sablon.size()) {
    const QChar c = sablon[i];
    if (c != QLatin1Char('@')) {
      sonuc += c;
      ++i;
      continue;
    }
    // j runs to the end of the longest stretch of ASCII letters and digits, so "@markaKenar" is
    // never read as "@marka" plus "Kenar". Text right after a token must begin with another
    // character.
    qsizetype j = i + 1;
    while (j < sablon.size() && sablon[j].isLetterOrNumber() && sablon[j].unicode() < 128) ++j;
    const QStringView ad = QStringView(sablon).mid(i + 1, j - i - 1);
    // The order decides between equal names: "gecis", then the scale tokens, then the roles. Only
    // a role takes an opacity; after the others a "/50" stays in the text.
    if (ad == u"gecis") {
      sonuc += QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2)")
                   .arg(css(Rol::bas), css(Rol::son));
    } else if (const auto o = olcekBul(ad)) {
      sonuc += *o;
    } else if (const auto r = rolBul(ad)) {
      // "@marka/50": the role at half opacity.
      qsizetype k = j + 1;
      while (k < sablon.size() && k - j <= 3 && sablon[k].isDigit() && sablon[k].unicode() < 128) ++k;
      // k has passed at most three digits after position j. Without a slash there, or without a
      // digit after it, the role is written plainly and "@marka/" keeps its slash.
      if (j < sablon.size() && sablon[j] == QLatin1Char('/') && k > j + 1) {
        QColor c = renk(*r);
        // Scales the role's own opacity, capped at 100 percent: "@uyariSaydam/50" is 0.60 times
        // 0.5, so 0.30.
        c.setAlphaF(c.alphaF() * qBound(0, QStringView(sablon).mid(j + 1, k - j - 1).toInt(), 100) / 100.0);
        sonuc += QStringLiteral("rgba(%1,%2,%3,%4)")
                     .arg(c.red())
                     .arg(c.green())
                     .arg(c.blue())
                     .arg(QString::number(c.alphaF(), 'f', 2));
        j = k;
      } else {
        sonuc += css(*r);
      }
    } else {
      // Copies the "@" and the name unchanged. j is at least i + 1, so a lone "@" moves the loop
      // on as well.
      sonuc += sablon.mid(i, j - i);
    }
    i = j;
  }
  return sonuc;
}

// Needs a non-null widget. The template is compared as well as the sheet: "color:@marka" and
// "color:@basariKoyu" both give #047857 under "yesil" but differ under "mavi", so the newer one
// has to be stored.
void stilVer(QWidget *w, const QString &sablon) {
  const QString s = stil(sablon);
  // The same sheet again changes nothing, but a sheet set polishes the widget
  // and its children anew: a redraw that gives every widget its sheet again
  // would pay that on every frame.
  if (w->styleSheet() == s && w->property(kSablon).toString() == sablon) return;
  w->setProperty(kSablon, sablon);
  // Must be exactly the text set below: at the next theme change stilleriYenile() takes any
  // difference for a foreign sheet and lets the widget go.
  w->setProperty(kSonuc, s);
  w->setStyleSheet(s);
}

UygulamaTemasi tema() {
  const QColor m = marka();
  const QColor arkaPlan = renk(Rol::zemin);
  // A light scheme seeded by the brand colour: its tint on the neutral outline.
  const QColor cizgi = QColor::fromHsl(m.hslHue(), qMin(m.hslSaturation(), 40), 200);
  UygulamaTemasi t;
  QPalette &p = t.palet;
  p.setColor(QPalette::Window, arkaPlan);
  p.setColor(QPalette::Base, renk(Rol::yuzey));
  p.setColor(QPalette::AlternateBase, arkaPlan);
  p.setColor(QPalette::Button, renk(Rol::yuzey));
  p.setColor(QPalette::WindowText, renk(Rol::metin));
  p.setColor(QPalette::Text, renk(Rol::metin));
  p.setColor(QPalette::ButtonText, m);
  p.setColor(QPalette::Highlight, m);
  p.setColor(QPalette::HighlightedText, renk(Rol::markaUstu));
  p.setColor(QPalette::Link, m);
  // The dynamic properties "kart" and "dolu" choose the card frame and the filled button.
  // uygulamaStili() is joined after the arg() calls, so a percent sign in it is left alone, and
  // its rules win over equally specific ones above.
  t.stil = QStringLiteral(
               "QLabel { padding-top: 1px; qproperty-indent: 0; }"
               "QFrame[kart=\"true\"] { background: %4; border: 1px solid %2; border-radius: 10px; }"
               "QPushButton { border-radius: 8px; padding: 6px 14px; border: 1px solid %2; background: "
               "%4; color: %1; }"
               "QPushButton[dolu=\"true\"] { background: %1; color: %5; border: none; }"
               "QPushButton:disabled { color: %3; }"
               "QLineEdit, QPlainTextEdit, QTextEdit { border: 1px solid %2; border-radius: 4px; padding: "
               "4px 6px; background: %4; }"
               "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus { border: 1px solid %1; }")
               .arg(m.name(), cizgi.name(), css(Rol::metinSonuk), css(Rol::yuzey), css(Rol::markaUstu)) +
           uygulamaStili();
  return t;
}

QCoro::Task<> temaYukle() {
  const Tema *t = temaBul(Tercihler::ortak().metin(QStringLiteral("tema")));
  // Awaits nothing, so the theme is set when the call returns. The fallback is not written back to
  // the preference.
  seciliTema().ayarla(t ? *t : temalar().first());
  co_return;
}

QCoro::Task<> temaSec(QString ad) {
  const Tema *t = temaBul(ad);
  if (!t) co_return;
  // Takes effect before the write: if that fails, the new theme stays selected for this run and
  // the caller gets the exception on awaiting the task.
  seciliTema().ayarla(*t);
  if (!Tercihler::ortak().yaz(QStringLiteral("tema"), json::ss(t->ad)))
    throw std::runtime_error("Tema tercihi kaydedilemedi.");
}

QString tarihMetni(qint64 ms) {
  const QDate g = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).date();
  return QStringLiteral("%1.%2.%3")
      .arg(g.day(), 2, 10, QLatin1Char('0'))
      .arg(g.month(), 2, 10, QLatin1Char('0'))
      .arg(g.year());
}

QString saatMetni(qint64 ms) {
  const QTime s = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).time();
  // Seconds are cut off, not rounded: 09:07:59 is still "09:07".
  return QStringLiteral("%1:%2")
      .arg(s.hour(), 2, 10, QLatin1Char('0'))
      .arg(s.minute(), 2, 10, QLatin1Char('0'));
}

}  // namespace tema
