// The colour theme of the whole client and the date and clock formats.
#pragma once
#include <QColor>
#include <QCoro/QCoroTask>
#include <QLinearGradient>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

class QWidget;

namespace tema {

struct Tema {
  QString ad;      // the key stored in the preference "tema"
  QString etiket;  // shown in the chooser
  QColor bas;      // gradient start
  QColor marka;    // brand colour
  QColor son;      // gradient end
  bool operator==(const Tema &) const = default;
};

// "yesil", "mavi", "mor", "turuncu", in this order.
const QList<Tema> &temalar();
// The theme with this key; nothing for an unknown one.
const Tema *temaBul(const QString &ad);

// The selected theme, app-wide. It starts as "yesil"; the signal fires only
// when a different theme is set.
class SeciliTema : public QObject {
  Q_OBJECT
 public:
  const Tema &deger() const { return deger_; }
  void ayarla(const Tema &yeni);

 Q_SIGNALS:
  void degisti();

 private:
  friend SeciliTema &seciliTema();
  SeciliTema();
  Tema deger_;
};

SeciliTema &seciliTema();

// The selected theme's brand colour; pages read it directly.
QColor marka();
// From the selected theme's start at the top-left to its end at the
// bottom-right of whatever it fills.
QLinearGradient markaGecis();

// The named colours that screens draw and style with. The brand roles follow
// the selected theme; the neutral and status roles are the same in all four.
enum class Rol {
  // brand
  marka,       // the brand colour
  bas,         // gradient start
  son,         // gradient end
  markaAcik,   // a pale tint of the brand: selected rows and cards
  markaKenar,  // a light brand border around a selected item
  markaUstu,   // text and icons on the brand colour
  acikZemin,   // the pale start of a light background wash
  acikZeminSon,
  // surfaces and lines
  yuzey,      // cards, fields and menus
  zemin,      // page background, quiet boxes
  zeminAcik,  // the sign-in screen's background
  kutuZemini,
  kutuKenari,
  kenar,      // card outlines, thin rules
  kenarKoyu,  // outlined buttons, text fields
  // text
  metin,          // main text; the selected tile's border
  metinKoyu,      // text of quiet buttons
  metinOrta,      // secondary text that must stay readable
  metinIkincil,   // notes, hints, grey links
  metinSonuk,     // disabled text and buttons
  etiketMetni,    // small field captions
  bildirimZemin,  // the snack bar
  velnora,        // the maker's own link
  // status
  hata,
  hataKoyu,
  hataMetin,
  hataZemin,
  hataZeminAcik,
  hataKenar,
  uyari,
  uyariKoyu,
  uyariMetin,
  uyariZemin,
  uyariKenar,
  uyariVurgu,
  uyariSaydam,
  basari,
  basariKoyu,
  basariVurgu,
  basariMetin,
  basariZemin,
  onayZemin,
  onayKenar,
  onayMetin,
  bilgiZemin,
  bilgiKenar,
  bilgiMetin,
  izlemeZemin,
  izlemeKenar,
  izlemeMetin,
  morZemin,  // the violet badge: the self-employed courier
  morKenar,
  morMetin,
  // a colour that lets the parent show through
  saydam,
  golge,  // shadows and dimming layers, taken at an opacity of their own
  ortu,   // the dark layer under the manager code gate
  // the order board's colours that carry a meaning; the same in every theme
  siparisMasasizZemin,    // source badge of an order without a table
  siparisOdenmisZemin,    // source badge of a paid table order
  siparisOdenmemisZemin,  // source badge of an unpaid table order
  siparisOdenmisMetin,
  siparisOdenmemisMetin,
  siparisRezervasyonMetni,  // "📅" lines
  siparisGelalMetni,        // "🥡 Gel-Al" and the selected take-away chip
  siparisUyariRozeti,       // open kitchen warning
  siparisCozulduRozeti,     // resolved kitchen warning
  siparisHazirUzakZemin,    // countdown far from the target
  siparisHazirUzakMetin,
  siparisHazirYakinZemin,  // countdown under two minutes
  siparisHazirYakinMetin,
  siparisHazirZamaniZemin,  // target reached, within a minute
  siparisGecikmeZemin,      // target passed by more than a minute
  siparisHazirOldu,         // "✓ hazır"
  siparisBasariDugme,       // the printer's green flash, the busy phone line
  siparisHataDugme,         // the printer in trouble
  siparisWhatsapp,
  siparisRezervasyonGecti,   // reservation row whose time has come
  siparisRezervasyonBekler,  // reservation row before its time
  siparisKoyuSari,           // dark amber texts
  siparisKoyuMavi,           // dark blue texts
  siparisNotSeridi,          // the note strip above the list
  siparisPlatformKutusu,
  siparisPlatformKenar,
  siparisAramaKenar,
  siparisSiz,  // the manager's lines of a call transcript
  // the kitchen display and the incoming-order cards: dark in every theme, so
  // that a state reads the same on every kitchen screen
  mutfakZemin,     // screen, dark text on amber
  mutfakKart,      // card, side list
  mutfakCizgi,     // rules, quiet chips and keys
  mutfakIptal,     // cancelled, open warning
  mutfakHazir,     // ready
  mutfakSayimYok,  // no countdown
  mutfakGec,       // late, warnings, sound off
  mutfakBol,       // time enough, on-switches
  mutfakAz,        // little time, start key
  mutfakYeniKenar,
  mutfakDegistiKenar,
  mutfakBasladiZemin,  // started strip, solved warning
  mutfakBasladiYazi,
  mutfakAdet,
  mutfakSoluk,
  mutfakAcik,
  mutfakGriYazi,
  mutfakCevapZemin,
  mutfakCevapCip,
  mutfakSecim,
  mutfakTik,
  mutfakCarpi,
  mutfakIcerikYok,
  mutfakNotZemin,
  mutfakNotYazi,
  mutfakHataSerit,  // error strip, "Gördüm, kaldır"
  mutfakOnayCerceve,
  mutfakOnayRozet,
  mutfakOnayRozetYazi,
  mutfakAlimCerceve,
  mutfakAlimRozet,
  mutfakAlimRozetYazi,
  mutfakAcikCizgi,
  mutfakGelal,
  mutfakSolukAmber,
};

// The role's colour in the selected theme.
QColor renk(Rol rol);
// The role's colour at this opacity (0 to 255).
QColor renk(Rol rol, int opaklik);
// The role's colour for a style sheet: "#RRGGBB", or rgba() when translucent.
QString css(Rol rol);
// The same for a colour already read from the theme.
QString css(const QColor &c);
// A food platform's own colour by its key ("trendyol", "getir", ...);
// invalid for an unknown key.
QColor platformRengi(const QString &anahtar);
// The role named "marka", "metinIkincil", ...; nothing for an unknown name.
std::optional<Rol> rolBul(QStringView ad);

// A style sheet whose colours are written as roles: "@metinIkincil", "@marka"
// and so on, resolved against the selected theme. "@gecis" is the brand
// gradient from left to right; "@marka/50" is a role at half its opacity. An
// "@" before an unknown name stays as it is. The scale tokens of tema/olcek.h
// ("@yaziKucuk", "@boslukAra", ...) give their pixels.
QString stil(const QString &sablon);
// Gives the widget the style sheet of this template now and again after every
// theme change, as long as nobody has replaced it in between.
void stilVer(QWidget *w, const QString &sablon);

// What every screen inherits: palette and style sheet for the selected theme,
// built anew on each call.
struct UygulamaTemasi {
  QPalette palet;
  QString stil;
};
UygulamaTemasi tema();

// Reads the preference "tema"; a missing or unknown name gives "yesil".
QCoro::Task<> temaYukle();
// Sets the theme at once (screens redraw first), then stores its name.
// Throws when the preference could not be written. Unknown names are ignored.
QCoro::Task<> temaSec(QString ad);

// In the computer's local time zone, never Turkey time: "05.03.2025", "09:07".
QString tarihMetni(qint64 ms);
QString saatMetni(qint64 ms);

}  // namespace tema
