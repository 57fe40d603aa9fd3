/*
 * Turns the values typed into a job ad form into the ad's text and its JSON record, and fills the
 * form from an earlier ad or a draft. `hata` depends on being asked before publishing, since
 * `metin` and `kayit` do no checks of their own. `kayit` calls `metin` with the same arguments, so
 * the stored text and the stored fields come from one state of the form. The free functions of
 * `ilan` hold fixed lists, labels and address matching and keep no state beyond constant tables
 * built on first use. Keys such as "paketBasi" travel through the record, while their labels
 * appear in the text.
 */
#include "ekip/ilan_formu.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

#include "platform/ayarlar.h"
#include "zemvar/deger.h"
#include "zemvar/il_ilce.h"
#include "zemvar/mesai.h"
#include "zemvar/metin.h"

namespace {

// The pay kinds `sonIlandan` accepts from a stored ad. A kind added here also needs a label in
// `ilan::hakedisEtiketi`, otherwise the raw key lands in the ad text.
const QStringList &ilanHakedisTurleri() {
  static const QStringList l{QStringLiteral("paketBasi"), QStringLiteral("saatlik"), QStringLiteral("maas")};
  return l;
}
// The working forms `sonIlandan` accepts. Any other value there is replaced by one derived from
// the record's `sgkVar`.
const QStringList &ilanCalismaSekilleri() {
  static const QStringList l{QStringLiteral("sigortali"), QStringLiteral("esnaf"),
                             QStringLiteral("farketmez")};
  return l;
}

// "Kendi Motoru", "Şirket Arabası"; the kind alone without an ownership or
// for "Yaya".
QString ilanAracEtiketi(const QString &tur, const QString &sahiplik) {
  // "Yaya" means on foot, so an ownership has nothing to attach to even when the form still holds
  // one.
  if (sahiplik.isEmpty() || tur == QLatin1String("Yaya")) return tur;
  // Turkish needs the possessive ending after an owner: "Araba" with "sirket" becomes "Şirket
  // Arabası". A kind missing from this table keeps its plain form through `value(tur, tur)`.
  static const QHash<QString, QString> iyelik{
      {QStringLiteral("Araba"), QStringLiteral("Arabası")},
      {QStringLiteral("Motor"), QStringLiteral("Motoru")},
      {QStringLiteral("Bisiklet"), QStringLiteral("Bisikleti")},
      {QStringLiteral("Kamyonet"), QStringLiteral("Kamyoneti")},
      {QStringLiteral("Kamyon"), QStringLiteral("Kamyonu")},
  };
  // An ownership other than the two known keys is printed as it stands.
  const QString sahip = sahiplik == QLatin1String("sirket")  ? QStringLiteral("Şirket")
                        : sahiplik == QLatin1String("kendi") ? QStringLiteral("Kendi")
                                                             : sahiplik;
  return sahip + QLatin1Char(' ') + iyelik.value(tur, tur);
}

// The first `n` characters, never half of a surrogate pair.
QString ilanIlkKarakterler(const QString &s, int n) {
  // Lengths count UTF-16 units, not visible characters. With `n` = 4, three letters followed by an
  // emoji are cut after the emoji's first half; that half is then dropped and three letters
  // remain.
  if (s.size() <= n) return s;
  QString k = s.left(n);
  if (!k.isEmpty() && k.back().isHighSurrogate()) k.chop(1);
  return k;
}

}  // namespace

// The checks run in a fixed order and the first failure wins, so a form missing both its pay and
// its districts reports the pay. The pay has to be non-blank here; whether it reads as a number is
// left to `ucretSayisal`.
std::optional<QString> IlanFormu::hata(const QString &telefon) const {
  if (il.isEmpty() || ucret.trimmed().isEmpty()) return QStringLiteral("İl ve ücret boş olamaz.");
  if (ilceler.isEmpty()) return QStringLiteral("En az bir ilçe seçin.");
  if (telefon.isEmpty()) return QStringLiteral("Telefon numaranız bulunamadı, hesabınızı kontrol edin.");
  // A continuous ad needs no days, because `metin` prints "Sürekli (Her Gün)" for it and `kayit`
  // stores an empty day list.
  if (!surekli && gunler.isEmpty()) return QStringLiteral("En az bir gün seçin ya da Sürekli işaretleyin.");
  return std::nullopt;
}

// Builds the text line by line, leaving out lines that do not apply. The firm, phone, place, pay
// and schedule lines are there in every ad; the rest depend on the form.
QString IlanFormu::metin(const QString &firmaAdi, const QString &telefon,
                         const std::optional<IlanKonumu> &konum) const {
  const bool kurye = kuryeMetni();
  QStringList satirlar;
  if (!kurye) satirlar << QStringLiteral("Aranan: ") + meslek;
  satirlar << QStringLiteral("Firma: ") + firmaAdi;
  satirlar << QStringLiteral("Telefon: ") + telefon;
  // Empty levels are skipped so that no stray " / " appears. Province İzmir with districts Bornova
  // and Konak and no neighbourhood gives "Konum: İzmir / Bornova, Konak".
  QStringList yer;
  if (!il.isEmpty()) yer << il;
  if (!ilceler.isEmpty()) yer << ilceler.join(QStringLiteral(", "));
  if (!mahalleler.isEmpty()) yer << mahalleler.join(QStringLiteral(", "));
  satirlar << QStringLiteral("Konum: ") + yer.join(QStringLiteral(" / "));
  // The pay goes in as typed, not as the parsed number. "150" per package with a bonus of 25 for
  // every 10 km gives "Ücret: 150 ₺ (Paket Başı) + Her 10 Km 25 ₺ Bonus".
  QString ucretSatiri = QStringLiteral("Ücret: ") + ucret + QStringLiteral(" ₺ (") +
                        ilan::hakedisEtiketi(hakedisTuru) + QLatin1Char(')');
  if (ekPaketBasiUcret > 0)
    ucretSatiri += QStringLiteral(" + Paket Başı ") + sayi(ekPaketBasiUcret) + QStringLiteral(" ₺");
  // Both halves of the bonus must be positive; a distance without an amount, or the reverse, would
  // make a meaningless phrase.
  if (kmBonusKm > 0 && kmBonusTl > 0)
    ucretSatiri += QStringLiteral(" + Her ") + sayi(kmBonusKm) + QStringLiteral(" Km ") + sayi(kmBonusTl) +
                   QStringLiteral(" ₺ Bonus");
  satirlar << ucretSatiri;
  QString calisma = QStringLiteral("Çalışma: ");
  // The hours are printed beside chosen days, as in "Cuma, Cumartesi (09:00-18:00)". For a
  // continuous ad they stay out of the text, though `kayit` still stores them.
  if (surekli)
    calisma += QStringLiteral("Sürekli (Her Gün)");
  else
    calisma += gunler.join(QStringLiteral(", ")) + QStringLiteral(" (") + baslangicSaati + QLatin1Char('-') +
               bitisSaati + QLatin1Char(')');
  if (gunlukIs) calisma += QStringLiteral(" - Günlük/Geçici");
  satirlar << calisma;
  // Vehicles belong to courier ads. Kinds ticked before the profession was changed stay in the
  // form and in the record but not in this text.
  if (kurye && !aracTurleri.isEmpty()) {
    QStringList araclar;
    for (const QString &t : aracTurleri) araclar << ilanAracEtiketi(t, aracSahipligi);
    satirlar << QStringLiteral("Araç: ") + araclar.join(QStringLiteral(", "));
  }
  // From here on a line appears just where the form departs from its defaults: full time, no
  // experience needed, any working form.
  if (!tamZamanli) satirlar << QStringLiteral("Yarı Zamanlı");
  if (deneyimSarti) satirlar << QStringLiteral("Deneyim Şartı Var");
  if (calismaSekli != QLatin1String("farketmez"))
    satirlar << QStringLiteral("Aranan Çalışma Şekli: ") + ilan::calismaEtiketi(calismaSekli);
  // The coordinates are turned into number text by the same conversion the JSON side uses, then
  // passed to the link unchanged.
  if (konum)
    satirlar << QStringLiteral("Haritada Konum: ") +
                    ilan::haritaBaglantisi(deger::sayiMetni(Json(konum->lat)).value_or(QString()),
                                           deger::sayiMetni(Json(konum->lng)).value_or(QString()));
  return satirlar.join(QLatin1Char('\n'));
}

// Overwrites most fields outright, even with empty values from the earlier ad. The fields guarded
// by a condition keep what the form already holds. `ekAciklama` is not taken over.
void IlanFormu::sonIlandan(const ekip_arka::IlanKaydi &k, bool programla, bool meslekle) {
  il = k.il;
  ilceler = k.ilceler;
  mahalleler = k.mahalleler;
  ucret = k.ucret;
  // An unknown kind is ignored, because it would otherwise show up as a raw key in the pay line.
  if (ilanHakedisTurleri().contains(k.hakedisTuru)) hakedisTuru = k.hakedisTuru;
  ekPaketBasiUcret = k.ekPaketBasiUcret;
  kmBonusKm = k.kmBonusKm;
  kmBonusTl = k.kmBonusTl;
  aracTurleri = k.aracTurleri;
  aracSahipligi = k.aracSahipligi;
  tamZamanli = k.tamZamanli;
  deneyimSarti = k.deneyimSarti;
  // When the record has no known working form, its insurance flag decides: `sgkVar` true gives
  // "sigortali", false gives "farketmez". This mirrors `kayit`, which derives the flag from the
  // same field.
  if (ilanCalismaSekilleri().contains(k.calismaSekli))
    calismaSekli = k.calismaSekli;
  else
    calismaSekli = k.sgkVar ? QStringLiteral("sigortali") : QStringLiteral("farketmez");
  if (meslekle && !k.meslek.isEmpty()) meslek = k.meslek;
  if (programla) {
    gunler = k.gunler;
    // Empty times leave the form's own, at first 09:00 and 18:00, so the schedule line does not
    // lose its hours.
    if (!k.baslangicSaati.isEmpty()) baslangicSaati = k.baslangicSaati;
    if (!k.bitisSaati.isEmpty()) bitisSaati = k.bitisSaati;
    surekli = k.surekli;
    gunlukIs = k.gunlukIs;
  }
}

// Assumes `hata` has passed. The caller supplies the time in milliseconds, which keeps the result
// dependent on the arguments and the form alone.
Json IlanFormu::kayit(const QString &firmaKodu, const QString &firmaAdi, const QString &telefon,
                      const std::optional<IlanKonumu> &konum, qint64 zamanMs) const {
  // Starts from an explicit array so that an empty list is stored as [] and not as null.
  const auto liste = [](const QStringList &l) {
    Json j = Json::array();
    for (const QString &s : l) j.push_back(json::ss(s));
    return j;
  };
  Json k = Json::object();
  k["firmaKodu"] = json::ss(firmaKodu);
  k["firmaAdi"] = json::ss(firmaAdi);
  k["telefon"] = json::ss(telefon);
  k["il"] = json::ss(il);
  k["ilceler"] = liste(ilceler);
  k["mahalleler"] = liste(mahalleler);
  // Without a position both keys are absent, rather than stored as 0, which would be a real place
  // on the map.
  if (konum) {
    k["merkezLat"] = konum->lat;
    k["merkezLng"] = konum->lng;
  }
  // The pay is stored twice: "12,5" stays "12,5" here and becomes 12.5 under `ucretSayisal`.
  k["ucret"] = json::ss(ucret.trimmed());
  k["ucretSayisal"] = ucretSayisal(ucret);
  k["hakedisTuru"] = json::ss(hakedisTuru);
  k["ekPaketBasiUcret"] = ekPaketBasiUcret;
  k["kmBonusKm"] = kmBonusKm;
  k["kmBonusTl"] = kmBonusTl;
  k["surekli"] = surekli;
  k["gunlukIs"] = gunlukIs;
  // Days ticked before "Sürekli" was chosen remain in the form, so they are dropped here to keep
  // the record in line with its text.
  k["gunler"] = surekli ? Json::array() : liste(gunler);
  k["baslangicSaati"] = json::ss(baslangicSaati);
  k["bitisSaati"] = json::ss(bitisSaati);
  k["aracTurleri"] = liste(aracTurleri);
  k["aracSahipligi"] = json::ss(aracSahipligi);
  k["tamZamanli"] = tamZamanli;
  k["deneyimSarti"] = deneyimSarti;
  k["sgkVar"] = sgkVar();
  k["calismaSekli"] = json::ss(calismaSekli);
  k["meslek"] = json::ss(meslek.trimmed().isEmpty() ? QStringLiteral("Kurye") : meslek.trimmed());
  // Trimmed before the cut, so blanks at the start do not use up the 500 units.
  k["ekAciklama"] = json::ss(ilanIlkKarakterler(ekAciklama.trimmed(), 500));
  k["ilanMetni"] = json::ss(metin(firmaAdi, telefon, konum));
  k["zaman"] = zamanMs;
  k["aktif"] = true;
  return k;
}

QString IlanFormu::sayi(double d) { return deger::gercekMetni(d); }

double IlanFormu::ucretSayisal(const QString &ucret) {
  QString s = ucret.trimmed();
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  bool tamam = false;
  const double d = s.toDouble(&tamam);
  if (!tamam || !std::isfinite(d)) return 0;
  return d;
}

double IlanFormu::alanSayisi(const QString &metin) {
  const double d = ucretSayisal(metin);
  return d < 0 ? 0 : d;
}

namespace ilan {

// The order matters: Monday comes first, so `QDate::dayOfWeek()` minus 1 is the index, as
// `taslaktan` relies on.
const QStringList &gunAdlari() {
  static const QStringList l{QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
                             QStringLiteral("Perşembe"),  QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
                             QStringLiteral("Pazar")};
  return l;
}

const QStringList &aracTurleri() {
  static const QStringList l{QStringLiteral("Araba"),    QStringLiteral("Motor"),  QStringLiteral("Bisiklet"),
                             QStringLiteral("Kamyonet"), QStringLiteral("Kamyon"), QStringLiteral("Yaya")};
  return l;
}

QString hakedisEtiketi(const QString &tur) {
  if (tur == QLatin1String("paketBasi")) return QStringLiteral("Paket Başı");
  if (tur == QLatin1String("saatlik")) return QStringLiteral("Saatlik");
  if (tur == QLatin1String("maas")) return QStringLiteral("Sabit Maaş");
  return tur;
}

QString calismaEtiketi(const QString &sekil) {
  if (sekil == QLatin1String("sigortali")) return QStringLiteral("Sigortalı");
  if (sekil == QLatin1String("esnaf")) return QStringLiteral("Esnaf (vergi levhalı)");
  if (sekil == QLatin1String("farketmez")) return QStringLiteral("Fark etmez");
  return sekil;
}

// Returns a copy of the list. "Kurye", the form's default profession, is in neither this catalogue
// nor `genelMeslekler`, so a chooser built from them has to add it itself.
QStringList meslekKatalogu(const QString &profil) {
  static const QHash<QString, QStringList> katalog{
      {QStringLiteral("restoran"),
       {QStringLiteral("Garson"), QStringLiteral("Komi"), QStringLiteral("Aşçı"),
        QStringLiteral("Aşçı yardımcısı"), QStringLiteral("Usta (döner / pide / ızgara)"),
        QStringLiteral("Pizzacı"), QStringLiteral("Bulaşıkçı"), QStringLiteral("Kasa"),
        QStringLiteral("Barista"), QStringLiteral("Pastacı"), QStringLiteral("Hostes / karşılama"),
        QStringLiteral("Vale"), QStringLiteral("Paketçi")}},
      {QStringLiteral("market"),
       {QStringLiteral("Kasiyer"), QStringLiteral("Reyon görevlisi"), QStringLiteral("Market elemanı"),
        QStringLiteral("Depo görevlisi"), QStringLiteral("Şarküteri"), QStringLiteral("Kasap"),
        QStringLiteral("Manav"), QStringLiteral("Fırıncı"), QStringLiteral("Sipariş toplayıcı"),
        QStringLiteral("Kamyonet şoförü")}},
      {QStringLiteral("toptanci"),
       {QStringLiteral("Depo görevlisi"), QStringLiteral("Depo sorumlusu"),
        QStringLiteral("Forklift operatörü"), QStringLiteral("Sevkiyat elemanı"),
        QStringLiteral("Sipariş toplayıcı"), QStringLiteral("Satış temsilcisi"), QStringLiteral("Plasiyer"),
        QStringLiteral("Muhasebe elemanı"), QStringLiteral("Kamyonet şoförü"),
        QStringLiteral("Kamyon şoförü")}},
      {QStringLiteral("uretici"),
       {QStringLiteral("Üretim işçisi"), QStringLiteral("Makine operatörü"),
        QStringLiteral("Paketleme elemanı"), QStringLiteral("Kalite kontrol"),
        QStringLiteral("Depo görevlisi"), QStringLiteral("Forklift operatörü"),
        QStringLiteral("Sevkiyat elemanı")}},
      {QStringLiteral("hizmet"),
       {QStringLiteral("Usta"), QStringLiteral("Usta yardımcısı"), QStringLiteral("Çırak"),
        QStringLiteral("Tekniker"), QStringLiteral("Teknisyen"), QStringLiteral("Terzi"),
        QStringLiteral("Kuru temizlemeci"), QStringLiteral("Müşteri temsilcisi"),
        QStringLiteral("Saha elemanı")}},
      {QStringLiteral("nakliye"),
       {QStringLiteral("Kamyonet şoförü"), QStringLiteral("Kamyon şoförü"), QStringLiteral("Tır şoförü"),
        QStringLiteral("Şoför"), QStringLiteral("Nakliye işçisi"), QStringLiteral("Hamal"),
        QStringLiteral("Ambalajcı"), QStringLiteral("Depo görevlisi"),
        QStringLiteral("Operasyon sorumlusu")}},
      {QStringLiteral("hirdavat"),
       {QStringLiteral("Satış danışmanı"), QStringLiteral("Tezgâhtar"), QStringLiteral("Kasiyer"),
        QStringLiteral("Depo görevlisi"), QStringLiteral("E-ticaret / paketleme elemanı"),
        QStringLiteral("Kamyonet şoförü")}},
      {QStringLiteral("eczane"),
       {QStringLiteral("Eczacı kalfası / teknisyen"), QStringLiteral("Kasiyer"),
        QStringLiteral("Depo görevlisi"), QStringLiteral("Dermokozmetik danışmanı")}},
      {QStringLiteral("su_tup"),
       {QStringLiteral("Dağıtım elemanı"), QStringLiteral("Kamyonet şoförü"),
        QStringLiteral("Depo görevlisi"), QStringLiteral("Telefon / sipariş görevlisi")}},
      {QStringLiteral("cicekci"),
       {QStringLiteral("Çiçek tasarımcısı / florist"), QStringLiteral("Florist yardımcısı"),
        QStringLiteral("Satış danışmanı"), QStringLiteral("Paketleme elemanı")}},
      {QStringLiteral("kiralama"),
       {QStringLiteral("Araç teslim şoförü"), QStringLiteral("Kiralama danışmanı"),
        QStringLiteral("Oto yıkamacı"), QStringLiteral("Araç bakım teknisyeni"),
        QStringLiteral("Ön büro / rezervasyon")}},
      {QStringLiteral("diger"),
       {QStringLiteral("Satış danışmanı"), QStringLiteral("Tezgâhtar"), QStringLiteral("Kasiyer"),
        QStringLiteral("Depo görevlisi"), QStringLiteral("Paketleme elemanı")}},
  };
  const auto it = katalog.constFind(profil);
  return it != katalog.constEnd() ? *it : katalog.value(QStringLiteral("restoran"));
}

const QStringList &genelMeslekler() {
  static const QStringList l{QStringLiteral("Genel işçi"), QStringLiteral("Temizlik"),
                             QStringLiteral("Güvenlik"), QStringLiteral("Şoför"),
                             QStringLiteral("Ön büro / sekreter")};
  return l;
}

// The match is exact: "Aşçı" has its own hint, while "Aşçı yardımcısı" gets the general one.
QString aciklamaIpucu(const QString &meslek) {
  static const QHash<QString, QString> ipuclari{
      {QStringLiteral("Kurye"),
       QStringLiteral("ör. Kendi motoru olan, bölgeyi bilen kurye; yemek ve sigorta firmadan")},
      {QStringLiteral("Garson"), QStringLiteral("ör. Hafta sonu yoğun; servis deneyimi tercih edilir")},
      {QStringLiteral("Aşçı"), QStringLiteral("ör. Izgara bilen; öğle ve akşam vardiyası")},
      {QStringLiteral("Kasiyer"), QStringLiteral("ör. Kasa / POS deneyimi tercih; hafta içi vardiya")},
      {QStringLiteral("Reyon görevlisi"), QStringLiteral("ör. Raf düzeni ve sayım; ağır kaldırmaya uygun")},
      {QStringLiteral("Depo görevlisi"), QStringLiteral("ör. Mal kabul ve sayım; el terminali kullanabilen")},
      {QStringLiteral("Şoför"), QStringLiteral("ör. B / C ehliyet, şehir içi dağıtım")},
      {QStringLiteral("Genel işçi"), QStringLiteral("ör. Temizlik, taşıma ve yardımcı işler")},
  };
  return ipuclari.value(meslek, QStringLiteral("ör. aranan deneyim, vardiya, sağlanan imkânlar"));
}

QStringList sirali(QStringList liste) {
  IlIlce::sirala(liste);
  return liste;
}

// Fields the draft leaves empty keep the form's values. A valid date takes precedence over the
// draft's day list, and the two branches do not mix.
void taslaktan(IlanFormu &form, const IlanTaslagi &t) {
  if (t.tarih && t.tarih->isValid()) {
    form.gunlukIs = true;
    // 5 March 2026 is a Thursday: `dayOfWeek()` gives 4, index 3, "Perşembe".
    form.gunler = QStringList{gunAdlari().value(t.tarih->dayOfWeek() - 1)};
  } else if (!t.gunler.isEmpty()) {
    form.surekli = true;
    form.gunler = t.gunler;
  }
  if (!t.baslangic.isEmpty()) form.baslangicSaati = t.baslangic;
  if (!t.bitis.isEmpty()) form.bitisSaati = t.bitis;
  // A count outside 1 to 50 leaves the description alone; one inside replaces whatever was there.
  if (t.kisi && *t.kisi >= 1 && *t.kisi <= 50)
    form.ekAciklama = QString::number(*t.kisi) + QStringLiteral(" kurye aranıyor.");
  const QString meslek = t.meslek.trimmed();
  if (!meslek.isEmpty()) {
    form.meslek = ilanIlkKarakterler(meslek, 30);
    // The default pay kind, per package, suits couriers, so another profession switches to hourly
    // pay.
    if (meslek != QLatin1String("Kurye")) form.hakedisTuru = QStringLiteral("saatlik");
  }
}

// A draft with a valid date shows it, any other its short day names. For example: "Mesai planından
// dolduruldu: 05.03.2026 09:00–18:00 · 2 Garson gerekiyor." The count appears whenever it is set,
// without the limits of `taslaktan`.
QString taslakBandi(const IlanTaslagi &t) {
  QString s = t.kaynak == QLatin1String("asistan") ? QStringLiteral("Asistan önerisinden")
                                                   : QStringLiteral("Mesai planından");
  s += QStringLiteral(" dolduruldu: ");
  if (t.tarih && t.tarih->isValid()) {
    s += t.tarih->toString(QStringLiteral("dd.MM.yyyy"));
  } else {
    QStringList kisa;
    for (const QString &g : t.gunler) kisa << mesai::kisaGunAdi(g);
    s += kisa.join(QStringLiteral(", "));
  }
  s += QLatin1Char(' ') + t.baslangic + QStringLiteral("–") + t.bitis;
  if (t.kisi)
    s += QStringLiteral(" · ") + QString::number(*t.kisi) + QLatin1Char(' ') +
         (t.meslek.isEmpty() ? QStringLiteral("kurye") : t.meslek) + QStringLiteral(" gerekiyor");
  s += QLatin1Char('.');
  return s;
}

QString kucuk(const QString &s) { return metin::kucukTr(s); }

// "Bornova/İzmir" becomes " bornova izmir ". The blanks at both ends let `gecer` find the first
// and last word the same way as one in the middle.
QString adresHazirla(const QString &adres) {
  static const QRegularExpression isaretler(QStringLiteral("[,./()-]+"));
  QString s = kucuk(adres);
  s.replace(isaretler, QStringLiteral(" "));
  return QLatin1Char(' ') + s + QLatin1Char(' ');
}

// `hazirAdres` must come from `adresHazirla`. In " bornova izmir " the name "İzmir" is found, but
// "Bor" is not, because a blank must follow it.
bool gecer(const QString &hazirAdres, const QString &ad) {
  return hazirAdres.contains(QLatin1Char(' ') + kucuk(ad) + QLatin1Char(' '));
}

// The ending must follow a blank and close the name: "Kazımdirik Mahallesi" gives "kazımdirik",
// while "Mahmudiye" is just lowered.
QString mahalleKoku(const QString &ad) {
  static const QRegularExpression ek(QStringLiteral(" (mah\\.?|mahallesi)$"),
                                     QRegularExpression::CaseInsensitiveOption);
  QString s = kucuk(ad);
  s.remove(ek);
  return s;
}

QString haritaBaglantisi(const QString &lat, const QString &lng) {
  return ayarlar::haritaBaglantiAdresi() + QStringLiteral("/?q=") + lat + QLatin1Char(',') + lng;
}

}  // namespace ilan
