#include "tema/tema_stili.h"

#include <QApplication>
#include <QWidget>
#include <array>

#include "tema/tema.h"

namespace tema {

namespace {

struct OgeKaydi {
  OgeRolu rol;
  const char *ad;
  // The rule's body with "@rol" colours; "&" stands for the selector.
  const char *kurallar;
};

// One rule set per role, in the order of OgeRolu. The role selector outranks
// the base rules of a type ("QPushButton") and a widget's own sheet outranks
// both, so a screen can still give a role its size or radius.
const std::array<OgeKaydi, std::size_t(OgeRolu::adet_)> &ogeTablosu() {
  static const std::array<OgeKaydi, std::size_t(OgeRolu::adet_)> t = {{
      {OgeRolu::birincil, "birincil",
       "&{background:@marka;color:@markaUstu;border:none;}"
       "&:disabled{background:@metinSonuk;color:@markaUstu;}"},
      {OgeRolu::sessiz, "sessiz",
       "&{background:@yuzey;color:@metinKoyu;border:1px solid @kenarKoyu;}"
       "&:disabled{color:@metinSonuk;}"},
      {OgeRolu::cizgili, "cizgili",
       "&{background:@yuzey;color:@marka;border:1px solid @marka;}"
       "&:disabled{color:@metinSonuk;border-color:@kenarKoyu;}"},
      {OgeRolu::tehlike, "tehlike",
       "&{background:@hata;color:@markaUstu;border:none;}"
       "&:disabled{background:@metinSonuk;color:@markaUstu;}"},
      {OgeRolu::tehlikeCizgi, "tehlikeCizgi",
       "&{background:@yuzey;color:@hata;border:1px solid @hata;}"
       "&:disabled{color:@metinSonuk;border-color:@kenarKoyu;}"},
      {OgeRolu::basariDugmesi, "basariDugmesi",
       "&{background:@basari;color:@markaUstu;border:none;}"
       "&:disabled{background:@metinSonuk;color:@markaUstu;}"},
      {OgeRolu::baglanti, "baglanti", "&{background:@saydam;color:@marka;border:none;}"},
      {OgeRolu::sonukBaglanti, "sonukBaglanti",
       "&{background:@saydam;color:@metinIkincil;border:none;text-decoration:underline;}"},
      {OgeRolu::duz, "duz", "&{background:@saydam;border:none;}"},
      {OgeRolu::metin, "metin", "&{color:@metin;}"},
      {OgeRolu::koyu, "koyu", "&{color:@metinKoyu;}"},
      {OgeRolu::orta, "orta", "&{color:@metinOrta;}"},
      {OgeRolu::ikincil, "ikincil", "&{color:@metinIkincil;}"},
      {OgeRolu::sonuk, "sonuk", "&{color:@metinSonuk;}"},
      {OgeRolu::etiket, "etiket", "&{color:@etiketMetni;}"},
      {OgeRolu::markaMetni, "markaMetni", "&{color:@marka;}"},
      {OgeRolu::markaUstu, "markaUstu", "&{color:@markaUstu;background:@saydam;}"},
      {OgeRolu::hata, "hata", "&{color:@hata;}"},
      {OgeRolu::hataKoyu, "hataKoyu", "&{color:@hataKoyu;}"},
      {OgeRolu::uyari, "uyari", "&{color:@uyariKoyu;}"},
      {OgeRolu::basari, "basari", "&{color:@basari;}"},
      {OgeRolu::basariKoyu, "basariKoyu", "&{color:@basariKoyu;}"},
      {OgeRolu::kart, "kart", "&{background:@yuzey;border:1px solid @kenar;border-radius:12px;}"},
      {OgeRolu::yuzey, "yuzey", "&{background:@yuzey;}"},
      {OgeRolu::zemin, "zemin", "&{background:@zemin;}"},
      {OgeRolu::markaZemin, "markaZemin", "&{background:@markaAcik;border:1px solid @markaKenar;}"},
      {OgeRolu::rozet, "rozet", "&{background:@marka;color:@markaUstu;}"},
      {OgeRolu::uyariKutusu, "uyariKutusu",
       "&{background:@uyariZemin;border:1px solid @uyariKenar;color:@uyariMetin;}"},
      {OgeRolu::hataKutusu, "hataKutusu",
       "&{background:@hataZeminAcik;border:1px solid @hataKenar;color:@hataMetin;}"},
      {OgeRolu::bilgiKutusu, "bilgiKutusu",
       "&{background:@bilgiZemin;border:1px solid @bilgiKenar;color:@bilgiMetin;}"},
      {OgeRolu::basariKutusu, "basariKutusu", "&{background:@basariZemin;color:@basariMetin;}"},
      {OgeRolu::morKutusu, "morKutusu",
       "&{background:@morZemin;border:1px solid @morKenar;color:@morMetin;}"},
      {OgeRolu::mutfakZemin, "mutfakZemin", "&{background:@mutfakZemin;color:@markaUstu;}"},
      {OgeRolu::mutfakKart, "mutfakKart", "&{background:@mutfakKart;color:@markaUstu;}"},
      {OgeRolu::mutfakDugme, "mutfakDugme", "&{background:@mutfakCizgi;color:@markaUstu;border:none;}"},
      {OgeRolu::mutfakYazi, "mutfakYazi", "&{color:@markaUstu;}"},
      {OgeRolu::mutfakSoluk, "mutfakSoluk", "&{color:@mutfakGriYazi;}"},
      // the settings pages' own looks
      {OgeRolu::hataMetni, "hataMetni", "&{color:@hataMetin;}"},
      {OgeRolu::uyariMetni, "uyariMetni", "&{color:@uyariMetin;}"},
      {OgeRolu::uyariParlak, "uyariParlak", "&{color:@uyari;}"},
      {OgeRolu::yarimMetin, "yarimMetin", "&{color:@metin/50;}"},
      {OgeRolu::yarimIkincil, "yarimIkincil", "&{color:@metinIkincil/50;}"},
      {OgeRolu::kenarCizgisi, "kenarCizgisi", "&{color:@kenar;}"},
      {OgeRolu::inceCerceve, "inceCerceve", "&{border:1px solid @kenar;}"},
      {OgeRolu::markaCerceve, "markaCerceve", "&{border:1px solid @marka;}"},
      {OgeRolu::ustCizgi, "ustCizgi", "&{border-top:1px solid @kenar;}"},
      {OgeRolu::zeminCerceve, "zeminCerceve", "&{background:@zemin;border:1px solid @kenar;}"},
      {OgeRolu::markaKart, "markaKart", "&{background:@marka;border:1px solid @marka;}"},
      {OgeRolu::tersRozet, "tersRozet", "&{background:@metin;color:@yuzey;}"},
      {OgeRolu::griHap, "griHap", "&{background:@kutuZemini;}"},
      {OgeRolu::basariHap, "basariHap", "&{background:@basariZemin;color:@basariKoyu;}"},
      {OgeRolu::uyariHap, "uyariHap", "&{background:@uyariZemin;color:@uyariKoyu;}"},
      {OgeRolu::bilgiHap, "bilgiHap", "&{background:@bilgiZemin;color:@bilgiMetin;}"},
      {OgeRolu::uyariSeridi, "uyariSeridi", "&{background:@uyariZemin;color:@uyariMetin;}"},
      {OgeRolu::hataSeridi, "hataSeridi", "&{background:@hataZeminAcik;color:@hataMetin;}"},
      {OgeRolu::koyuHataKutusu, "koyuHataKutusu", "&{background:@hataZemin;color:@hataKoyu;}"},
      {OgeRolu::basariRozeti, "basariRozeti", "&{background:@basari;color:@markaUstu;}"},
      {OgeRolu::uyariRozeti, "uyariRozeti", "&{background:@uyari;color:@markaUstu;}"},
      {OgeRolu::hataRozeti, "hataRozeti", "&{background:@hata;color:@markaUstu;}"},
      {OgeRolu::griRozet, "griRozet", "&{background:@metinIkincil;color:@markaUstu;}"},
      {OgeRolu::cip, "cip",
       "&{background:@yuzey;border:1px solid @kenar;color:@metinIkincil;}&:disabled{color:@metinIkincil;}"},
      {OgeRolu::seciliCip, "seciliCip",
       "&{background:@basariZemin;border:1px solid @marka;color:@metin;}&:disabled{color:@metin;}"},
      {OgeRolu::griCip, "griCip", "&{background:@kutuZemini;border:1px solid @kenar;}"},
      {OgeRolu::markaCip, "markaCip",
       "&{background:@marka;color:@markaUstu;border:1px solid @marka;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::acikCip, "acikCip",
       "&{background:@yuzey;color:@metin;border:1px solid @kenar;}&:disabled{color:@metin;}"},
      {OgeRolu::secmeliCip, "secmeliCip",
       "&{background:@yuzey;color:@metinKoyu;border:none;}&:disabled{color:@metinKoyu;}"
       "&:checked{background:@marka;color:@markaUstu;}"},
      {OgeRolu::markaCizgili, "markaCizgili",
       "&{background:@yuzey;color:@marka;border:1px solid @marka;}&:disabled{color:@marka;}"},
      {OgeRolu::tehlikeBaglanti, "tehlikeBaglanti",
       "&{background:@saydam;color:@hata;border:none;text-decoration:underline;}&:disabled{color:@hata;}"},
      {OgeRolu::altiCiziliBaglanti, "altiCiziliBaglanti",
       "&{background:@saydam;color:@marka;border:none;text-decoration:underline;}&:disabled{color:@marka;}"},
      {OgeRolu::griBaglanti, "griBaglanti",
       "&{background:@saydam;color:@metinIkincil;border:none;text-decoration:underline;}"
       "&:disabled{color:@metinIkincil;}"},
      {OgeRolu::sessizTehlike, "sessizTehlike",
       "&{background:@saydam;color:@hata;border:none;}&:disabled{color:@metinSonuk;}"},
      {OgeRolu::baslikDugmesi, "baslikDugmesi",
       "&{background:@saydam;color:@metin;border:none;}&:disabled{color:@metin;}"},
      {OgeRolu::kenarDolgusu, "kenarDolgusu", "&{background:@kenar;}"},
      {OgeRolu::koyuCizgiliCip, "koyuCizgiliCip",
       "&{background:@yuzey;color:@metin;border:1px solid @kenarKoyu;}&:disabled{color:@metin;}"},
      {OgeRolu::markaSecim, "markaSecim",
       "&{background:@marka;color:@markaUstu;border:none;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::tehlikeSecim, "tehlikeSecim",
       "&{background:@hata;color:@markaUstu;border:none;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::saydamSecim, "saydamSecim",
       "&{background:@saydam;color:@metinKoyu;border:1px solid @kenarKoyu;}&:disabled{color:@metinKoyu;}"},
      {OgeRolu::yuzeySecim, "yuzeySecim",
       "&{background:@yuzey;color:@metinKoyu;border:1px solid @kenarKoyu;}&:disabled{color:@metinKoyu;}"},
      {OgeRolu::markaUstuSoluk, "markaUstuSoluk", "&{color:@markaUstu/70;}"},
      {OgeRolu::onayKutusu, "onayKutusu", "&{background:@onayZemin;color:@basariMetin;}"},
      {OgeRolu::hataZeminli, "hataZeminli", "&{background:@hataZeminAcik;color:@hata;}"},

      // the order, till and table screens' own looks

      // the other screens' own looks

  }};
  return t;
}

bool kuruldu = false;

void uygula() {
  const UygulamaTemasi t = tema();
  qApp->setPalette(t.palet);
  qApp->setStyleSheet(t.stil);
}

}  // namespace

QLatin1String rolAdi(OgeRolu rol) {
  const OgeKaydi &k = ogeTablosu()[std::size_t(rol)];
  Q_ASSERT(k.rol == rol);
  return QLatin1String(k.ad);
}

QString uygulamaStili() {
  QString s;
  for (const OgeKaydi &k : ogeTablosu()) {
    const QString secici = QStringLiteral("*[rol=\"%1\"]").arg(QLatin1String(k.ad));
    s += QString::fromLatin1(k.kurallar).replace(QLatin1Char('&'), secici);
  }
  return stil(s);
}

void uygulamayaKur() {
  if (!qApp) return;
  kuruldu = true;
  uygula();
}

namespace detail {
// Called by SeciliTema::ayarla before its signal.
void uygulamaStiliniYenile() {
  if (kuruldu && qApp) uygula();
}
}  // namespace detail

}  // namespace tema
