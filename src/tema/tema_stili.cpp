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

      // the order, till and table screens' own looks

      // the other screens' own looks
      {OgeRolu::acikSayfa, "acikSayfa", "&{background:@zeminAcik;}"},
      {OgeRolu::acikGecis, "acikGecis",
       "&{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 @acikZemin,stop:1 @acikZeminSon);}"},
      {OgeRolu::caprazGecis, "caprazGecis",
       "&{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 @bas,stop:1 @son);}"},
      {OgeRolu::altCizgiliYuzey, "altCizgiliYuzey", "&{background:@yuzey;border-bottom:1px solid @kenar;}"},
      {OgeRolu::ustCizgiliYuzey, "ustCizgiliYuzey", "&{background:@yuzey;border-top:1px solid @kenar;}"},
      {OgeRolu::sagCizgiliYuzey, "sagCizgiliYuzey", "&{background:@yuzey;border-right:1px solid @kenar;}"},
      {OgeRolu::saydamAlan, "saydamAlan", "&{background:@saydam;}"},
      {OgeRolu::ayirici, "ayirici", "&{background:@kenar;}"},
      {OgeRolu::ortu, "ortu", "&{background:@ortu/70;}"},
      {OgeRolu::golgeOrtu, "golgeOrtu", "&{background:@golge/50;}"},
      {OgeRolu::gecisDugmesi, "gecisDugmesi",
       "&{background:@gecis;color:@markaUstu;border:none;}&:disabled{color:@markaUstu/60;}"},
      {OgeRolu::onayDugmesi, "onayDugmesi",
       "&{background:@marka;color:@markaUstu;border:none;}"
       "&:disabled{background:@kenarKoyu;color:@metinIkincil;}"},
      {OgeRolu::koyuDugme, "koyuDugme",
       "&{background:@metin;color:@markaUstu;border:none;}"
       "&:disabled{background:@kenarKoyu;color:@metinIkincil;}"},
      {OgeRolu::yuzeyDugmesi, "yuzeyDugmesi", "&{background:@yuzey;border:1px solid @kenarKoyu;}"},
      {OgeRolu::secenek, "secenek", "&{background:@yuzey;color:@metin;border:1px solid @kenarKoyu;}"},
      {OgeRolu::seciliSecenek, "seciliSecenek",
       "&{background:@marka;color:@markaUstu;border:1px solid @marka;}"},
      {OgeRolu::seciliKart, "seciliKart", "&{background:@markaAcik;border:2px solid @marka;}"},
      {OgeRolu::markaCerceveli, "markaCerceveli", "&{background:@yuzey;border:2px solid @marka;}"},
      {OgeRolu::uyariKarti, "uyariKarti", "&{background:@uyariZemin;border:1px solid @uyariKenar;}"},
      {OgeRolu::bilgiZemini, "bilgiZemini", "&{background:@bilgiZemin;border:1px solid @bilgiKenar;}"},
      {OgeRolu::hataCercevesi, "hataCercevesi",
       "&{background:@hataZeminAcik;color:@hataKoyu;border:1px solid @hataKenar;}"},
      {OgeRolu::basariRozeti, "basariRozeti", "&{background:@basariVurgu;color:@markaUstu;}"},
      {OgeRolu::sonukRozet, "sonukRozet", "&{background:@metinSonuk;color:@markaUstu;}"},
      {OgeRolu::markaDaire, "markaDaire", "&{background:@marka;border:2px solid @marka;}"},
      {OgeRolu::markaSayaci, "markaSayaci", "&{background:@yuzey;border:1px solid @marka/50;color:@marka;}"},
      {OgeRolu::uyariSayaci, "uyariSayaci",
       "&{background:@uyariVurgu;border:1px solid @uyariSaydam;color:@uyariMetin;}"},
      {OgeRolu::uyariNoktasi, "uyariNoktasi", "&{background:@uyariVurgu;}"},
      {OgeRolu::menuSatiri, "menuSatiri", "&{background:@saydam;border:none;}&:hover{background:@zemin;}"},
      {OgeRolu::gecisliMenu, "gecisliMenu",
       "&{background:@gecis;border:none;}&:hover{background:@markaUstu/24;}"},
      {OgeRolu::markaliMenu, "markaliMenu",
       "&{background:@marka;border:none;}&:hover{background:@markaUstu/24;}"},
      {OgeRolu::markaUstuSoluk, "markaUstuSoluk", "&{color:@markaUstu/70;}"},
      {OgeRolu::onaySeridi, "onaySeridi",
       "&{background:@onayZemin;border:1px solid @onayKenar;color:@onayMetin;}"},
      {OgeRolu::izlemeSeridi, "izlemeSeridi",
       "&{background:@izlemeZemin;border:1px solid @izlemeKenar;color:@izlemeMetin;}"},
      {OgeRolu::saltSeridi, "saltSeridi",
       "&{background:@zemin;border:1px solid @kenarKoyu;color:@metinKoyu;}"},
      {OgeRolu::hataliGirdi, "hataliGirdi", "&{border:1px solid @hata;}&:focus{border:1px solid @hata;}"},
      {OgeRolu::koyuCerceveliGirdi, "koyuCerceveliGirdi",
       "&{border:1px solid @metin;}&:focus{border:1px solid @metin;}"},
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
