/*
 * Turns a table of style rules, one row per widget role, into a single style sheet, and installs
 * palette and sheet on the running application. The row's name ties the two ends together:
 * rolAdi() hands it out, and uygulamaStili() writes it into the selector that Qt compares with a
 * widget's "rol" property. Installing has two entries that share the kuruldu flag. uygulamayaKur()
 * sets the flag and applies the theme; detail::uygulamaStiliniYenile() applies it again after a
 * change, but does nothing until the flag is set. Both also do nothing while there is no
 * application object.
 */
#include "tema/tema_stili.h"

#include <QApplication>
#include <QWidget>
#include <array>

#include "tema/tema.h"

namespace tema {

namespace {

// One row of the role table. It has to stay an aggregate, without constructors, because the table
// fills it with plain braces; the order of the members is therefore the order of the values in
// each row. The two pointers refer to string literals, so a row owns nothing and copying it is
// cheap. A name or rule built at run time must not be put here, since nothing would keep its
// memory alive.
struct OgeKaydi {
  // Plays no part in the style sheet. It records which role the row was written for, so that
  // rolAdi() can check that the row stands at the index equal to that role's value.
  OgeRolu rol;
  // Must be unique in the table. Two rows with the same name would produce the same selector, and
  // a widget with that name would get both rule sets mixed, the later row winning wherever they
  // set the same property. The name is placed between double quotes in the selector, so it must
  // not contain one itself.
  const char *ad;
  // The rule's body with "@rol" colours; "&" stands for the selector.
  const char *kurallar;
};

// One rule set per role, in the order of OgeRolu. The role selector outranks
// the base rules of a type ("QPushButton") and a widget's own sheet outranks
// both, so a screen can still give a role its size or radius.
const std::array<OgeKaydi, std::size_t(OgeRolu::adet_)> &ogeTablosu() {
  // The array is as long as OgeRolu::adet_ says. A row too many does not compile, but a row too
  // few does: the missing places at the end are then zero-filled, with null for name and rules. A
  // new role therefore needs its enumerator and its row at the same position. Neighbouring
  // literals are joined with nothing between them, so a break may fall inside a colour name
  // ("color:@" and "onayMetin;" in onayMetniBaglanti) or before a number ("@metinKoyu/" and "40;"
  // in kayitKoyu), while a needed space, as after "1px solid", must be written out.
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
      {OgeRolu::acikDugme, "acikDugme", "&{background:@yuzey;color:@metin;border:1px solid @kenar;}"},
      {OgeRolu::acikHataDugmesi, "acikHataDugmesi",
       "&{background:@yuzey;color:@hataKoyu;border:1px solid @kenar;}"},
      {OgeRolu::acikBasariDugmesi, "acikBasariDugmesi",
       "&{background:@yuzey;color:@basariKoyu;border:1px solid @kenar;}"},
      {OgeRolu::acikBilgiDugmesi, "acikBilgiDugmesi",
       "&{background:@yuzey;color:@bilgiMetin;border:1px solid @kenar;}"},
      {OgeRolu::markaCerceveliDugme, "markaCerceveliDugme",
       "&{background:@yuzey;color:@marka;border:1px solid @marka;}"},
      {OgeRolu::hataCerceveliDugme, "hataCerceveliDugme",
       "&{background:@yuzey;color:@hataKoyu;border:1px solid @hataKenar;}"},
      {OgeRolu::markaDoluDugme, "markaDoluDugme",
       "&{background:@marka;color:@markaUstu;border:1px solid "
       "@marka;}&:disabled{background:@marka/40;border-color:@marka/0;color:@markaUstu;}"},
      {OgeRolu::uyariDoluDugme, "uyariDoluDugme",
       "&{background:@uyariKoyu;color:@markaUstu;border:1px solid "
       "@uyariKoyu;}&:disabled{background:@uyariKoyu/40;border-color:@uyariKoyu/0;color:@markaUstu;}"},
      {OgeRolu::basariDoluDugme, "basariDoluDugme",
       "&{background:@basariKoyu;color:@markaUstu;border:1px solid "
       "@basariKoyu;}&:disabled{background:@basariKoyu/40;border-color:@basariKoyu/0;color:@markaUstu;}"},
      {OgeRolu::koyuDoluDugme, "koyuDoluDugme",
       "&{background:@metinKoyu;color:@markaUstu;border:1px solid "
       "@metinKoyu;}&:disabled{background:@metinKoyu/40;border-color:@metinKoyu/0;color:@markaUstu;}"},
      {OgeRolu::koyuSeciliCip, "koyuSeciliCip",
       "&{background:@metinKoyu;color:@markaUstu;border:1px solid @metinKoyu;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::onayHapi, "onayHapi", "&{background:@onayZemin;border:1px solid @basari;}"},
      {OgeRolu::onayKenarliYuzey, "onayKenarliYuzey", "&{background:@yuzey;border:1px solid @onayKenar;}"},
      {OgeRolu::hataHapi, "hataHapi", "&{background:@hataZeminAcik;border:1px solid @hata;}"},
      {OgeRolu::hataKenarliYuzey, "hataKenarliYuzey", "&{background:@yuzey;border:1px solid @hataKenar;}"},
      {OgeRolu::yumusakDugme, "yumusakDugme",
       "&{background:@yuzey;color:@metin/87;border:1px solid @kenar;}&:disabled{color:@metin/87;}"},
      {OgeRolu::sessizYumusak, "sessizYumusak",
       "&{background:@yuzey;color:@metin/87;border:1px solid @kenarKoyu;}&:disabled{color:@metin/87;}"},
      {OgeRolu::whatsappDugmesi, "whatsappDugmesi",
       "&{background:@yuzey;color:@siparisWhatsapp;border:1px solid "
       "@siparisWhatsapp;}&:disabled{color:@siparisWhatsapp;}"},
      {OgeRolu::basariSecim, "basariSecim",
       "&{background:@basari;color:@markaUstu;border:none;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::griSecim, "griSecim",
       "&{background:@metinIkincil;color:@markaUstu;border:none;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::saydamIkincil, "saydamIkincil",
       "&{background:@saydam;color:@metinIkincil;border:none;}&:disabled{color:@metinIkincil;}"},
      {OgeRolu::zeminCipi, "zeminCipi", "&{background:@zemin;color:@metinKoyu;}"},
      {OgeRolu::kapaliCip, "kapaliCip", "&{background:@kenarKoyu;color:@metinKoyu;}"},
      {OgeRolu::saydamKoyuCizgili, "saydamKoyuCizgili",
       "&{background:@saydam;color:@metinKoyu;border:1px solid "
       "@kenarKoyu;}&:disabled{color:@metinSonuk;border-color:@kenar;}"},
      {OgeRolu::saydamHataCizgili, "saydamHataCizgili",
       "&{background:@saydam;color:@hata;border:1px solid "
       "@hata;}&:disabled{color:@metinSonuk;border-color:@kenar;}"},
      {OgeRolu::saydamMarkaCizgili, "saydamMarkaCizgili",
       "&{background:@saydam;color:@marka;border:1px solid "
       "@marka;}&:disabled{color:@metinSonuk;border-color:@kenar;}"},
      {OgeRolu::saydamKoyuAlan, "saydamKoyuAlan",
       "&{background:@saydam;border:1px solid @kenarKoyu;}&:focus{border:1px solid "
       "@kenarKoyu;}&:disabled{background:@zemin;}"},
      {OgeRolu::ustCizgiliBasariZemini, "ustCizgiliBasariZemini",
       "&{background:@basariZemin;border-top:1px solid @kenar;}"},
      {OgeRolu::ustCizgiliUyariZemini, "ustCizgiliUyariZemini",
       "&{background:@uyariZemin;border-top:1px solid @kenar;}"},
      {OgeRolu::hafifMarkaSecili, "hafifMarkaSecili", "&{background:@marka/5;border:1px solid @marka;}"},
      {OgeRolu::markaUstuDugme, "markaUstuDugme",
       "&{background:@markaUstu/25;color:@markaUstu;border:none;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::markaUstuYumusak, "markaUstuYumusak", "&{color:@markaUstu/85;background:@saydam;}"},
      {OgeRolu::onayMetni, "onayMetni", "&{color:@onayMetin;}"},
      {OgeRolu::onayMetniBaglanti, "onayMetniBaglanti",
       "&{background:@saydam;color:@onayMetin;border:none;text-decoration:underline;}&:disabled{color:@"
       "onayMetin;}"},
      {OgeRolu::uyariMetniBaglanti, "uyariMetniBaglanti",
       "&{background:@saydam;color:@uyariMetin;border:none;text-decoration:underline;}&:disabled{color:@"
       "uyariMetin;}"},
      {OgeRolu::yuzeyKoyuAlan, "yuzeyKoyuAlan",
       "&{background:@yuzey;color:@metin;border:1px solid @kenarKoyu;}&:focus{border:1px solid "
       "@kenarKoyu;}"},
      {OgeRolu::saydamKalinCerceve, "saydamKalinCerceve", "&{background:@saydam;border:2px solid @saydam;}"},
      {OgeRolu::sessizIpucu, "sessizIpucu",
       "&{background:@yuzey;color:@metinIkincil;border:1px solid "
       "@kenarKoyu;}&:disabled{color:@metinIkincil;}"},
      {OgeRolu::zeminKoyuDugme, "zeminKoyuDugme",
       "&{background:@zemin;color:@metinKoyu;}&:disabled{color:@metinKoyu;}"},
      {OgeRolu::basariKoyuDuz, "basariKoyuDuz",
       "&{background:@saydam;color:@basariKoyu;border:none;}&:disabled{color:@basariKoyu;}"},
      {OgeRolu::uyariKoyuDuz, "uyariKoyuDuz",
       "&{background:@saydam;color:@uyariKoyu;border:none;}&:disabled{color:@uyariKoyu;}"},
      {OgeRolu::uyariDugmesi, "uyariDugmesi",
       "&{background:@uyari;color:@markaUstu;border:none;}&:disabled{background:@uyariSaydam;color:@"
       "markaUstu;}"},
      {OgeRolu::saydamHataMetniCizgili, "saydamHataMetniCizgili",
       "&{background:@saydam;color:@hataMetin;border:1px solid "
       "@hataMetin;}&:disabled{color:@metinSonuk;border-color:@kenar;}"},
      {OgeRolu::saydamSonukCizgili, "saydamSonukCizgili",
       "&{background:@saydam;color:@metinSonuk;border:1px solid "
       "@metinSonuk;}&:disabled{color:@metinSonuk;border-color:@kenar;}"},
      {OgeRolu::uyariHapDugmesi, "uyariHapDugmesi",
       "&{background:@uyariZemin;color:@uyariKoyu;border:none;}&:disabled{color:@uyariKoyu;}"},
      {OgeRolu::izlemeHapDugmesi, "izlemeHapDugmesi",
       "&{background:@izlemeZemin;color:@izlemeMetin;border:none;}&:disabled{color:@izlemeMetin;}"},
      {OgeRolu::hataHapDugmesi, "hataHapDugmesi",
       "&{background:@hataZemin;color:@hataMetin;border:none;}&:disabled{color:@hataMetin;}"},
      {OgeRolu::hataCipi, "hataCipi", "&{background:@hataZemin;color:@hataMetin;}"},
      {OgeRolu::onayCipi, "onayCipi", "&{background:@onayZemin;color:@onayMetin;}"},
      {OgeRolu::onizlemeTablosu, "onizlemeTablosu",
       "&{border:1px solid @kenar;gridline-color:@kenar;}& QHeaderView::section{font-weight:bold;"
       "padding:4px 8px;background:@zemin;border:none;border-bottom:1px solid @kenar;}"},

      // the order, till and table screens' own looks
      {OgeRolu::hataCerceve, "hataCerceve", "&{border:1px solid @hata;}"},
      {OgeRolu::basariCerceve, "basariCerceve", "&{border:1px solid @basari;}"},
      {OgeRolu::basariCizgi, "basariCizgi",
       "&{background:@yuzey;color:@basariKoyu;border:1px solid @basari;}&:disabled{color:@metinSonuk;}"},
      {OgeRolu::hataCizgi, "hataCizgi",
       "&{background:@yuzey;color:@hata;border:1px solid @hata;}&:disabled{color:@metinSonuk;}"},
      {OgeRolu::basariDolu, "basariDolu",
       "&{background:@basari;color:@markaUstu;}&:disabled{background:@metinSonuk;color:@markaUstu;}"},
      {OgeRolu::izlemeDolu, "izlemeDolu",
       "&{background:@izlemeMetin;color:@markaUstu;}&:disabled{background:@metinSonuk;color:@markaUstu;}"},
      {OgeRolu::hataDolu, "hataDolu", "&{background:@hata;color:@markaUstu;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::bilgiZemini, "bilgiZemini", "&{background:@bilgiZemin;}"},
      {OgeRolu::arkaSekme, "arkaSekme",
       "&{background:@zemin;border:1px solid "
       "@kenar;color:@metinIkincil;}&:disabled{color:@metinIkincil;}"},
      {OgeRolu::markaDolu, "markaDolu",
       "&{background:@marka;color:@markaUstu;border:none;}&:disabled{background:@kenarKoyu;color:@"
       "markaUstu;"
       "}"},
      {OgeRolu::markaKenarliDolu, "markaKenarliDolu",
       "&{background:@marka;color:@markaUstu;}&:disabled{background:@metinSonuk;color:@markaUstu;}"},
      {OgeRolu::vurguDolu, "vurguDolu",
       "&{background:@uyariVurgu;color:@markaUstu;}&:disabled{background:@metinSonuk;color:@markaUstu;}"},
      {OgeRolu::uyariDolu, "uyariDolu",
       "&{background:@uyari;color:@markaUstu;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::bilgiDolu, "bilgiDolu",
       "&{background:@bilgiMetin;color:@markaUstu;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::secenekAcik, "secenekAcik",
       "&{background:@yuzey;color:@metinKoyu;border:1px solid @kenar;}&:disabled{color:@metinKoyu;}"},
      {OgeRolu::basariSecili, "basariSecili",
       "&{background:@basari;color:@markaUstu;border:1px solid "
       "@basari;}&:disabled{background:@metinSonuk;color:@markaUstu;border-color:@metinSonuk;}"},
      {OgeRolu::izlemeSecili, "izlemeSecili",
       "&{background:@izlemeMetin;color:@markaUstu;border:1px solid "
       "@izlemeMetin;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::uyariSecili, "uyariSecili", "&{background:@uyariZemin;border:1px solid @uyariKenar;}"},
      {OgeRolu::secimCipi, "secimCipi",
       "&{background:@yuzey;color:@metinKoyu;border:2px solid @kenar;}&:disabled{color:@metinKoyu;}"},
      {OgeRolu::markaCipi, "markaCipi",
       "&{background:@marka;color:@markaUstu;border:2px solid @marka;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::seciliDilim, "seciliDilim",
       "&{background:@marka;color:@markaUstu;border:none;}&:disabled{color:@metinSonuk;}"},
      {OgeRolu::dilim, "dilim",
       "&{background:@yuzey;color:@metinKoyu;border:none;}&:disabled{color:@metinSonuk;}"},
      {OgeRolu::seciliTus, "seciliTus", "&{background:@marka;border:none;}"},
      {OgeRolu::markaCizgi, "markaCizgi",
       "&{background:@saydam;color:@marka;border:1px solid @marka;}&:disabled{color:@marka;}"},
      {OgeRolu::hataDuz, "hataDuz", "&{color:@hata;border:none;}&:disabled{color:@hata;}"},
      {OgeRolu::yuzeySatiri, "yuzeySatiri", "&{background:@yuzey;border-bottom:1px solid @kenar;}"},
      {OgeRolu::basariZemini, "basariZemini", "&{background:@basariZemin;}"},
      {OgeRolu::hataNotu, "hataNotu", "&{background:@hataZemin;color:@hata;}"},
      {OgeRolu::uyariNotu, "uyariNotu",
       "&{background:@uyariZemin;border:1px solid @uyariKenar;color:@uyariKoyu;}"},
      {OgeRolu::uyariSorusu, "uyariSorusu", "&{background:@uyariZemin;border:2px solid @uyariVurgu;}"},
      {OgeRolu::zeminNotu, "zeminNotu", "&{color:@metinIkincil;background:@zemin;}"},
      {OgeRolu::bosYer, "bosYer", "&{color:@metinIkincil;border:2px solid @kenar;}"},
      {OgeRolu::bilgiMetni, "bilgiMetni", "&{color:@bilgiMetin;}"},
      {OgeRolu::onaySeridi, "onaySeridi", "&{background:@onayZemin;}& QLabel{color:@onayMetin;}"},
      {OgeRolu::uyariSeridiEtiketli, "uyariSeridiEtiketli",
       "&{background:@uyariZemin;}& QLabel{color:@uyariMetin;}"},
      {OgeRolu::alimKarti, "alimKarti", "&{background:@yuzey;border:2px solid @mutfakAlimCerceve;}"},
      {OgeRolu::onayKarti, "onayKarti", "&{background:@yuzey;border:2px solid @mutfakOnayCerceve;}"},
      {OgeRolu::alimRozeti, "alimRozeti", "&{background:@mutfakAlimRozet;color:@mutfakAlimRozetYazi;}"},
      {OgeRolu::onayRozeti, "onayRozeti", "&{background:@mutfakOnayRozet;color:@mutfakOnayRozetYazi;}"},
      {OgeRolu::kartHatasi, "kartHatasi", "&{color:@mutfakHataSerit;}"},
      {OgeRolu::gelalYazisi, "gelalYazisi", "&{color:@mutfakGelal;}"},
      {OgeRolu::eslesmeyenSerit, "eslesmeyenSerit", "&{background:@mutfakSolukAmber;}"},
      {OgeRolu::markaAcikSecili, "markaAcikSecili", "&{background:@markaAcik;border:1px solid @marka;}"},
      {OgeRolu::gelalSecili, "gelalSecili",
       "&{background:@siparisGelalMetni;color:@markaUstu;border:1px solid "
       "@siparisGelalMetni;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::uyariSecenek, "uyariSecenek",
       "&{background:@yuzey;color:@uyariKoyu;border:1px solid @kenarKoyu;}&:disabled{color:@uyariKoyu;}"},
      {OgeRolu::basariSecenek, "basariSecenek",
       "&{background:@yuzey;color:@basariKoyu;border:1px solid "
       "@kenarKoyu;}&:disabled{color:@basariKoyu;}"},
      {OgeRolu::hataSecenek, "hataSecenek",
       "&{background:@yuzey;color:@hata;border:1px solid @kenarKoyu;}&:disabled{color:@hata;}"},
      {OgeRolu::icerikBol, "icerikBol",
       "&{background:@basariKoyu;color:@markaUstu;border:1px solid "
       "@basariKoyu;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::icerikAz, "icerikAz",
       "&{background:@uyariZemin;color:@uyariKoyu;border:1px solid "
       "@uyariVurgu;}&:disabled{color:@uyariKoyu;}"},
      {OgeRolu::icerikYok, "icerikYok",
       "&{background:@yuzey;color:@metinSonuk;border:1px solid "
       "@kenarKoyu;}&:disabled{color:@metinSonuk;}"},
      {OgeRolu::icerikNormal, "icerikNormal",
       "&{background:@onayZemin;color:@onayMetin;border:1px solid @basari;}&:disabled{color:@onayMetin;}"},
      {OgeRolu::seciliSatir, "seciliSatir", "&{background:@markaAcik;border:none;}"},
      {OgeRolu::seciliKalem, "seciliKalem", "&{background:@yuzey;border:2px solid @marka;}"},
      {OgeRolu::kalinCerceve, "kalinCerceve", "&{background:@yuzey;border:2px solid @kenar;}"},
      {OgeRolu::kalinMarkaCerceve, "kalinMarkaCerceve", "&{border:2px solid @marka;}"},
      {OgeRolu::kutuKare, "kutuKare",
       "&{background:@kutuZemini;color:@metin;border:none;}&:disabled{color:@metin/30;}"},
      {OgeRolu::hataKare, "hataKare",
       "&{background:@hataZemin;color:@hataMetin;border:none;}&:disabled{color:@hataMetin/30;}"},
      {OgeRolu::hataKoyuKare, "hataKoyuKare",
       "&{background:@hataZemin;color:@hataKoyu;border:none;}&:disabled{color:@hataKoyu/30;}"},
      {OgeRolu::hataMetniCizgi, "hataMetniCizgi",
       "&{color:@hataMetin;border:1px solid @hataMetin;}&:disabled{color:@hataMetin;}"},
      {OgeRolu::hataSaydam, "hataSaydam",
       "&{background:@saydam;color:@hata;border:none;}&:disabled{color:@hata;}"},
      {OgeRolu::ortaDuz, "ortaDuz", "&{color:@metinOrta;border:none;}&:disabled{color:@metinOrta;}"},
      {OgeRolu::kayitKoyu, "kayitKoyu",
       "&{background:@metinKoyu;color:@markaUstu;border:none;}&:disabled{background:@metinKoyu/"
       "40;color:@markaUstu;}"},
      {OgeRolu::kayitMarka, "kayitMarka",
       "&{background:@marka;color:@markaUstu;border:none;}&:disabled{background:@marka/"
       "40;color:@markaUstu;}"},
      {OgeRolu::kayitIzleme, "kayitIzleme",
       "&{background:@izlemeMetin;color:@markaUstu;border:none;}&:disabled{background:@izlemeMetin/"
       "40;color:@markaUstu;}"},
      {OgeRolu::kayitUyari, "kayitUyari",
       "&{background:@uyari;color:@markaUstu;border:none;}&:disabled{background:@uyari/"
       "40;color:@markaUstu;}"},
      {OgeRolu::uyariTusu, "uyariTusu", "&{background:@uyariZemin;border:none;}"},
      {OgeRolu::zeminTusu, "zeminTusu", "&{background:@zemin;border:none;}"},
      {OgeRolu::kabartmaTus, "kabartmaTus",
       "&{background:@yuzey;color:@metin;border:1px solid @kenar;border-bottom:2px solid "
       "@kenarKoyu;}&:disabled{color:@metin;}"},
      {OgeRolu::durumTusu, "durumTusu", "&{background:@yuzey;color:@marka;border:1px solid @kenar;}"},
      {OgeRolu::kapaliDurumTusu, "kapaliDurumTusu",
       "&{background:@kenar;color:@metinIkincil;border:1px solid @kenar;}"},
      {OgeRolu::basariDurumTusu, "basariDurumTusu",
       "&{background:@siparisBasariDugme;color:@markaUstu;border:1px solid @kenar;}"},
      {OgeRolu::hataDurumTusu, "hataDurumTusu",
       "&{background:@siparisHataDugme;color:@markaUstu;border:1px solid @kenar;}"},
      {OgeRolu::yuzeyAlan, "yuzeyAlan", "&{background:@yuzey;border:none;}&:focus{border:none;}"},
      {OgeRolu::saydamAlan, "saydamAlan", "&{background:@saydam;border:none;}&:focus{border:none;}"},
      {OgeRolu::koyuCerceveliAlan, "koyuCerceveliAlan",
       "&{border:1px solid @kenarKoyu;}&:focus{border:1px solid @kenarKoyu;}"},
      {OgeRolu::listeKutusu, "listeKutusu", "&{background:@yuzey;border:1px solid @kenar;}"},
      {OgeRolu::kenarSeridi, "kenarSeridi", "&{background:@kenar;border:none;}"},
      {OgeRolu::altCizgili, "altCizgili", "&{border-bottom:1px solid @kenar;}"},
      {OgeRolu::acikPencere, "acikPencere", "&{background:@zeminAcik;}"},
      {OgeRolu::uyariKarti, "uyariKarti", "&{background:@yuzey;border:1px solid @uyariKenar;}"},
      {OgeRolu::uyariZemini, "uyariZemini", "&{background:@uyariZemin;}"},
      {OgeRolu::hataZemini, "hataZemini", "&{background:@hataZeminAcik;}"},
      {OgeRolu::saydamMetin, "saydamMetin", "&{color:@metin;background:@saydam;}"},
      {OgeRolu::saydamUyari, "saydamUyari", "&{color:@uyariKoyu;background:@saydam;}"},
      {OgeRolu::mutfakPencere, "mutfakPencere", "&{background:@mutfakKart;}"},
      {OgeRolu::mutfakCozuldu, "mutfakCozuldu", "&{background:@mutfakBasladiZemin;}"},
      {OgeRolu::mutfakAcikUyari, "mutfakAcikUyari", "&{background:@mutfakIptal;}"},
      {OgeRolu::mutfakAyrac, "mutfakAyrac", "&{background:@mutfakCizgi;}"},
      {OgeRolu::mutfakCevap, "mutfakCevap", "&{background:@mutfakCevapZemin;color:@markaUstu;}"},
      {OgeRolu::mutfakTus, "mutfakTus",
       "&{background:@mutfakCizgi;color:@markaUstu;border:none;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::mutfakBolDugme, "mutfakBolDugme",
       "&{background:@mutfakBol;color:@markaUstu;border:none;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::mutfakGecSecili, "mutfakGecSecili",
       "&{background:@mutfakGec;color:@markaUstu;border:none;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::mutfakGecDugme, "mutfakGecDugme",
       "&{background:@mutfakGec;color:@markaUstu;border:none;}&:disabled{background:@mutfakCizgi;color:@"
       "mutfakSoluk;}"},
      {OgeRolu::saydamCizgili, "saydamCizgili",
       "&{background:@saydam;color:@metin;border:1px solid "
       "@kenarKoyu;}&:disabled{color:@metinSonuk;border-color:@kenar;}"},
      {OgeRolu::sikAlan, "sikAlan",
       "&{background:@yuzey;border:1px solid @metin;}&:focus{border:1px solid @metin;}"},
      {OgeRolu::kuryeSecili, "kuryeSecili",
       "&{background:@uyari;color:@markaUstu;border:1px solid @uyari;}&:disabled{color:@markaUstu;}"},
      {OgeRolu::kuryeSecenek, "kuryeSecenek",
       "&{background:@saydam;color:@uyari;border:1px solid @uyari;}&:disabled{color:@uyari;}"},
      {OgeRolu::gelalSecenek, "gelalSecenek",
       "&{background:@saydam;color:@siparisGelalMetni;border:1px solid "
       "@siparisGelalMetni;}&:disabled{color:@siparisGelalMetni;}"},
      {OgeRolu::kuryeKaydet, "kuryeKaydet",
       "&{background:@uyari;color:@markaUstu;border:none;}&:disabled{background:@metinSonuk;color:@"
       "markaUstu;"
       "}"},
      {OgeRolu::gelalKaydet, "gelalKaydet",
       "&{background:@siparisGelalMetni;color:@markaUstu;border:none;}&:disabled{background:@metinSonuk;"
       "color:@markaUstu;}"},

      // the other screens' own looks
      {OgeRolu::acikGecis, "acikGecis",
       "&{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 @acikZemin,stop:1 @acikZeminSon);}"},
      {OgeRolu::caprazGecis, "caprazGecis",
       "&{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 @bas,stop:1 @son);}"},
      {OgeRolu::ustCizgiliYuzey, "ustCizgiliYuzey", "&{background:@yuzey;border-top:1px solid @kenar;}"},
      {OgeRolu::sagCizgiliYuzey, "sagCizgiliYuzey", "&{background:@yuzey;border-right:1px solid @kenar;}"},
      {OgeRolu::saydamZemin, "saydamZemin", "&{background:@saydam;}"},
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
      {OgeRolu::bilgiKenarli, "bilgiKenarli", "&{background:@bilgiZemin;border:1px solid @bilgiKenar;}"},
      {OgeRolu::hataCercevesi, "hataCercevesi",
       "&{background:@hataZeminAcik;color:@hataKoyu;border:1px solid @hataKenar;}"},
      {OgeRolu::basariVurguRozeti, "basariVurguRozeti", "&{background:@basariVurgu;color:@markaUstu;}"},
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
      {OgeRolu::onayCerceveli, "onayCerceveli",
       "&{background:@onayZemin;border:1px solid @onayKenar;color:@onayMetin;}"},
      {OgeRolu::izlemeSeridi, "izlemeSeridi",
       "&{background:@izlemeZemin;border:1px solid @izlemeKenar;color:@izlemeMetin;}"},
      {OgeRolu::saltSeridi, "saltSeridi",
       "&{background:@zemin;border:1px solid @kenarKoyu;color:@metinKoyu;}"},
      {OgeRolu::hataliGirdi, "hataliGirdi", "&{border:1px solid @hata;}&:focus{border:1px solid @hata;}"},
      {OgeRolu::koyuCerceveliGirdi, "koyuCerceveliGirdi",
       "&{border:1px solid @metin;}&:focus{border:1px solid @metin;}"},

      // the delivery, courier and pool screens' own looks
  }};
  // The table is a function-local static, so it is set up once, also when several threads ask
  // first, and it lives until the program ends. References to its rows and the pointers in them
  // can be kept.
  return t;
}

// Tells whether uygulamayaKur() has run with an application present. While it is false, a theme
// change leaves palette and sheet alone, and the later install reads tema() itself, so nothing has
// to be remembered from before. Nothing in this file sets it back to false. It is a plain bool
// without a lock, which fits its use next to the QApplication calls below: those belong to the GUI
// thread, and so does every access to this flag.
bool kuruldu = false;

// Puts the theme on the whole application. It dereferences qApp without a test, so each caller
// checks the pointer first. Both setters replace what was there: a style sheet that other code had
// set on the application is gone after this call, while sheets set on single widgets stay and
// still take precedence over this one. Rules that must survive a theme change therefore belong in
// the table above or on the widget, not in a separate call to qApp->setStyleSheet().
void uygula() {
  // Asked anew on each call, with nothing kept from the last one, so a repeated call picks up
  // whatever tema() returns by then. Palette and sheet are read from this one value and therefore
  // belong to the same theme.
  const UygulamaTemasi t = tema();
  // The palette covers what the style sheet leaves open: a widget that no rule matches, or a
  // property that the matching rule does not set, is drawn with palette colours. It goes in first
  // so that the new colours are already in place when the sheet below makes the widgets restyle
  // themselves.
  qApp->setPalette(t.palet);
  // This is the costly step. Qt parses the whole text again and restyles the existing widgets, so
  // the time grows with the size of the table and with the number of widgets alive. It suits an
  // install or a theme change; to restyle one widget, work on that widget instead.
  qApp->setStyleSheet(t.stil);
}

}  // namespace

// Looks the name up by position, not by search: the role's numeric value is the row index. "duz"
// stands in the ninth row, so OgeRolu::duz has to have the value 8. OgeRolu::adet_ is the length
// of the table and not a role; passing it would index one past the last row, and operator[] does
// not check the range. The returned text is what a widget's "rol" property must hold for the rules
// of that role to match.
QLatin1String rolAdi(OgeRolu rol) {
  const OgeKaydi &k = ogeTablosu()[std::size_t(rol)];
  // Catches an enum and a table that have drifted apart. If a role were added to the enum between
  // sessiz and cizgili without a row, cizgili would have index 3 and read the row of tehlike, and
  // outline buttons would ask for the filled red look. The assertion stops there, but only for the
  // row being looked up, and it is compiled out where QT_NO_DEBUG is defined. After a change to
  // the enum, run a debug build through the screens that use the roles behind the new one.
  Q_ASSERT(k.rol == rol);
  // Only wraps the pointer and the length; no characters are copied. The view stays valid because
  // it points at a literal in the table. The name has to be Latin-1, since each byte is read as
  // one character.
  return QLatin1String(k.ad);
}

// Builds the sheet in two substitutions. First each "&" becomes the row's selector, here in the
// loop; then stil() gets the joined text with the "@" colour names still in it. The row tersRozet,
// for example, reaches stil() as *[rol="tersRozet"]{background:@metin;color:@yuzey;}. The text is
// built afresh on each call and not cached, and the function installs nothing itself.
QString uygulamaStili() {
  // Rules go in by table order, and inside a row in the order written, which matters where two of
  // them weigh the same. In secmeliCip, ":disabled" and ":checked" are equally specific, so on a
  // chip that is both, the later ":checked" rule sets the text to @markaUstu over its @marka
  // background. Swapping the two would put @metinKoyu text on that background.
  QString s;
  // A widget has one "rol" value, so rules of different rows normally do not compete for it. The
  // exceptions are rows that also style what lies inside, such as onaySeridi with "& QLabel". That
  // selector counts an attribute and a type, against the single attribute of a role selector, so a
  // label inside the strip that has the role metin still gets @onayMetin. To give such a label
  // another colour, set a sheet on the label itself.
  for (const OgeKaydi &k : ogeTablosu()) {
    // The star lets a role apply to any widget class, so a label and a button can share one. Qt
    // evaluates the property test when it styles the widget: code that changes "rol" on a widget
    // already shown must have the style unpolish and polish it again, or the old look stays until
    // the next full restyle.
    const QString secici = QStringLiteral("*[rol=\"%1\"]").arg(QLatin1String(k.ad));
    // Replaces each "&" in the row, not just the first, so "&{…}&:disabled{…}" yields one rule for
    // the role and one for its disabled state. Each rule in a row has to begin with its own "&": a
    // bare ":disabled{…}" would match the disabled widgets of the whole application. There is no
    // way to write a literal "&" in a rule. Nothing is put between the rows, so each one must end
    // with its closing brace, or it would swallow the start of the next.
    s += QString::fromLatin1(k.kurallar).replace(QLatin1Char('&'), secici);
  }
  // Runs once over the finished text instead of once per row. The colour names, with the "/50" or
  // "/87" that some of them carry, are passed on exactly as the table spells them, so a new rule
  // may use only names and forms that stil() understands.
  return stil(s);
}

// Call it after the QApplication has been created. From then on theme changes reach the
// application through uygulamaStiliniYenile(), so callers need not repeat the call. A second call
// does no harm beyond its cost: it sets the flag again and installs what tema() returns at that
// moment.
void uygulamayaKur() {
  // Leaves before the flag is set, so a call made too early has no effect at all, not even a
  // delayed one. It reports nothing either; the call has to be made again once the application
  // object exists.
  if (!qApp) return;
  // Set ahead of uygula(), so that code run by the restyling already finds the application marked
  // as installed, and a theme change made from there would not be skipped.
  kuruldu = true;
  uygula();
}

namespace detail {
// Called by SeciliTema::ayarla before its signal.
void uygulamaStiliniYenile() {
  // Both tests are needed. The flag alone is not enough, since it stays true after the application
  // object has been destroyed, for instance when a theme is set late during shutdown; qApp alone
  // would style an application that never asked for it. Because this runs ahead of the signal,
  // slots connected to SeciliTema::degisti, such as TemaSecici::yenile(), find the new palette and
  // sheet already in place and need not restyle anything themselves.
  if (kuruldu && qApp) uygula();
}
}  // namespace detail

}  // namespace tema
