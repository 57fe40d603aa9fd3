/*
 * Turns a CSV of past machine or vehicle records into single sent records and shows which kinds of
 * history are still missing. yukle() fetches the machines, the vehicles and the report;
 * dosyayiYukle() keeps the raw rows; onizleme() matches those rows to the fetched lists, and
 * aktar() sends the ones without a problem. State lives in the fields, not in the widgets: a
 * change is written to a field first, then ciz() rebuilds the layout from the fields. The
 * coroutines keep a QPointer to the box and test it after waiting, since the box may be closed
 * meanwhile.
 */
#include "isletme_ayar/isletme_ayar_gecmis.h"

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include "isletme_ayar/ice_aktarma_ogeleri.h"
#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/isletme_ayar_veriler.h"
#include "isletme_ayar/isletme_ayar_veriler_csv.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "veri/araclar.h"
#include "veri/asistan_sorusu.h"
#include "veri/ice_aktarim.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace yardim = isletme_ayar_veriler_yardim;

namespace isletme_ayar_gecmis {

// Both sides of a comparison go through this, so a name from the file and a name from the fetched
// list match despite case, Turkish letters or extra blanks.
QString sade(const QString &metin) { return yardim::harfSade(metin).simplified(); }

// An exact code wins before any pattern is tried. Otherwise the text is searched for fragments:
// "Yağ değişimi" becomes "yag degisimi", contains "yag" and gives "bakim".
QString turCoz(const QString &metin, const QStringList &kodlar) {
  const QString s = sade(metin);
  if (kodlar.contains(s)) return s;
  // Row order decides when a text fits several rows: "arıza sonrası bakım" contains both "ariza"
  // and "bakim" and gives "ariza", because that row comes first. The patterns must be written in
  // the form sade() produces, lower case and without Turkish letters, or they can't match.
  static const QList<QPair<QStringList, QString>> tablo = {
      {{QStringLiteral("ariza"), QStringLiteral("bozul")}, QStringLiteral("ariza")},
      {{QStringLiteral("bakim"), QStringLiteral("servis"), QStringLiteral("yag")}, QStringLiteral("bakim")},
      {{QStringLiteral("parca"), QStringLiteral("yedek")}, QStringLiteral("parca")},
      {{QStringLiteral("yakit"), QStringLiteral("benzin"), QStringLiteral("mazot"), QStringLiteral("dizel"),
        QStringLiteral("lpg")},
       QStringLiteral("yakit")},
      {{QStringLiteral("lastik")}, QStringLiteral("lastik")},
      {{QStringLiteral("ceza")}, QStringLiteral("ceza")},
      {{QStringLiteral("hgs"), QStringLiteral("ogs"), QStringLiteral("kopru"), QStringLiteral("otoyol")},
       QStringLiteral("hgs")},
      {{QStringLiteral("km"), QStringLiteral("kilometre")}, QStringLiteral("km")},
  };
  for (const auto &[desenler, sonuc] : tablo)
    for (const QString &d : desenler)
      if (s.contains(d)) return sonuc;
  // A text no pattern fits, an empty one included, still gets a kind, so the kind is no reason to
  // hold a row back.
  return QStringLiteral("diger");
}

QString tarihCoz(const QString &metin) {
  // Both patterns are tied to the start only, so a time after the date is ignored: "5.3.2024
  // 14:20" gives 2024-03-05. The day comes first, then the month.
  static const QRegularExpression gay(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4})"));
  static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
  const QString t = metin.trimmed();
  int y = 0, a = 0, g = 0;
  // The two forms can't be confused: in "2024-03-05" the first two digits are followed by another
  // digit and not by a separator, so the day-first pattern fails and the ISO one is tried.
  if (const auto m = gay.match(t); m.hasMatch()) {
    g = m.captured(1).toInt();
    a = m.captured(2).toInt();
    y = m.captured(3).toInt();
  } else if (const auto m2 = iso.match(t); m2.hasMatch()) {
    y = m2.captured(1).toInt();
    a = m2.captured(2).toInt();
    g = m2.captured(3).toInt();
  } else {
    return {};
  }
  // A day that does not exist (31.02.2024) is no date.
  const QDate d(y, a, g);
  if (!d.isValid()) return {};
  // The output format pads day and month to two digits, whichever form was read.
  return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Works on text only and does not check that the result is a number. "1.250,50" gives "1250.50",
// "1.250" gives "1250", and "12.5" stays as it is.
QString tutarCoz(const QString &metin) {
  QString s = metin;
  if (s.contains(QLatin1Char(','))) {
    s.remove(QLatin1Char('.'));
    // The comma is looked up after the points are gone, because their removal shifts it: in
    // "1.250,50" it moves from index 5 to index 4.
    const qsizetype i = s.indexOf(QLatin1Char(','));
    s[i] = QLatin1Char('.');
    return s;
  }
  // Points that group thousands go (1.250, 1.250.000); any other point is
  // the decimal point of another system's file (12.5).
  static const QRegularExpression gruplu(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
  // The pattern wants one to three digits and then full groups of three, so "12.500" is read as
  // 12500, while "12.50" keeps its decimal point.
  if (gruplu.match(s).hasMatch()) s.remove(QLatin1Char('.'));
  return s;
}

}  // namespace isletme_ayar_gecmis

namespace {

// The codes turCoz() accepts unchanged for a machine row; other texts go on to its pattern table.
const QStringList &makineKodlari() {
  static const QStringList l = {QStringLiteral("bakim"), QStringLiteral("ariza"), QStringLiteral("parca"),
                                QStringLiteral("diger")};
  return l;
}
const QStringList &aracKodlari() {
  static const QStringList l = {QStringLiteral("yakit"), QStringLiteral("km"),  QStringLiteral("bakim"),
                                QStringLiteral("ceza"),  QStringLiteral("hgs"), QStringLiteral("lastik"),
                                QStringLiteral("diger")};
  return l;
}

// Takes the task by value, so it lives in this coroutine's frame until it is done. The wait sits
// inside the try, which is what lets a failed read end here and not in yukle().
QCoro::Task<Json> gecmisListesi(QCoro::Task<Json> okuma) {
  try {
    Json c = co_await std::move(okuma);
    co_return c;
  } catch (...) {
    // A failed list counts as an empty one: the summary still shows.
    co_return Json::array();
  }
}

// The frame always gets a QVBoxLayout; the callers cast layout() to that type without a check, so
// another layout type here would break them.
QWidget *gecmisKutusu(QWidget *ust, const QString &ad) {
  auto *k = new QFrame(ust);
  k->setObjectName(ad);
  k->setAttribute(Qt::WA_StyledBackground);
  // The style is bound to the object name because QLabel is itself a QFrame: a plain QFrame rule
  // would also round the labels inside the box.
  ogeler::rol(k, ogeler::Rol::kart, QStringLiteral("QFrame#%1{border-radius:12px;}").arg(ad));
  auto *y = new QVBoxLayout(k);
  y->setContentsMargins(16, 16, 16, 16);
  y->setSpacing(8);
  return k;
}

}  // namespace

GecmisKayitlarKutusu::GecmisKayitlarKutusu(QString kod, QString ad, std::function<void()> iceAktarmayiAc,
                                           QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), ad_(std::move(ad)), iceAktarmayiAc_(std::move(iceAktarmayiAc)) {
  setObjectName(QStringLiteral("GecmisKayitlarKutusu"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(12);
  // The first drawing shows the box without a summary, since ozet_ is still empty. yukle() then
  // runs on by itself and draws again when the data is there.
  ciz();
  yukle();
}

QCoro::Task<> GecmisKayitlarKutusu::yukle() {
  QPointer<GecmisKayitlarKutusu> ben(this);
  const QString kod = kod_;
  // A QCoro task starts running when it is created, so both lists are already under way while the
  // report is awaited below.
  auto araclarIs = gecmisListesi(araclar::araclarim(kod));
  auto makinelerIs = gecmisListesi(araclar::makinelerim(kod));
  Json rapor;
  std::optional<QString> hata;
  try {
    rapor = co_await ice_aktarim::tavsiyeRaporu(kod);
  } catch (...) {
    // The error is only noted here and handled after both lists are in, so one test of ben covers
    // all three waits.
    hata = paketler::hataMetni(std::current_exception());
  }
  const Json araclar = co_await std::move(araclarIs);
  const Json makineler = co_await std::move(makinelerIs);
  if (!ben) co_return;
  if (hata) {
    // The earlier summary and lists stay.
    ben->hata_ = *hata;
    ben->ciz();
    co_return;
  }
  // The converted lists serve twice: their sizes go into the summary, and onizleme() looks up the
  // ids of the CSV rows in them. A reload can therefore change which rows count as found.
  QList<Arac> al = isletme_ayar_arka::gecmisAraclari(araclar);
  QList<Makine> ml = isletme_ayar_arka::gecmisMakineleri(makineler);
  const isletme_ayar_arka::TavsiyeOzeti t = isletme_ayar_arka::tavsiyeOzeti(rapor);
  Ozet o;
  o.aracSayisi = static_cast<int>(al.size());
  o.makineSayisi = static_cast<int>(ml.size());
  o.dukkanEksik = t.dukkanEksik;
  o.gunVeri = t.gunVeri;
  ben->araclar_ = std::move(al);
  ben->makineler_ = std::move(ml);
  ben->ozet_ = o;
  ben->ciz();
}

QCoro::Task<> GecmisKayitlarKutusu::dosyaSec() {
  QPointer<GecmisKayitlarKutusu> ben(this);
  const QString grup = QStringLiteral("CSV");
  const QStringList uzantilar = {QStringLiteral("csv"), QStringLiteral("txt")};
  const std::optional<QString> yol = co_await yardim::dosyaSor(this, grup, uzantilar);
  // Without a path nothing changes, and a file loaded earlier stays. The box itself may have gone
  // while the file question was open, so ben is tested first.
  if (!ben || !yol) co_return;
  ben->dosyayiYukle(*yol);
}

// Replaces the loaded rows with those of the file, keeping them as raw text. Matching and checking
// are left to onizleme(), so the same rows can be judged again after the lists are reloaded.
void GecmisKayitlarKutusu::dosyayiYukle(const QString &yol) {
  QByteArray bayt;
  try {
    bayt = yardim::dosyaOku(yol);
  } catch (const std::exception &e) {
    // An unreadable file changes nothing but the error.
    mesaj_.clear();
    hata_ = paketler::hataMetni(e);
    ciz();
    return;
  }
  QList<QStringList> satirlar = yardim::csvCoz(yardim::dosyaMetni(bayt));
  mesaj_.clear();
  hata_.clear();
  dosyaAdi_ = QFileInfo(yol).fileName();
  // Two rows are the least that makes sense, a header and one record. The header is dropped
  // unread, because columns are taken by position, and at most 2000 records are kept: a file of
  // 2501 rows has 2500 records, of which the first 2000 stay.
  if (satirlar.size() >= 2) {
    satirlar.removeFirst();
    if (satirlar.size() > 2000) satirlar.resize(2000);
    satirlar_ = std::move(satirlar);
  } else {
    satirlar_.clear();
    hata_ = QStringLiteral("Dosyada başlık satırından başka satır yok.");
  }
  ciz();
}

// The loaded rows go with the old kind because the same columns mean different things: the fifth
// is a description for a machine but the kilometres for a vehicle. An empty kind falls back to
// "makine".
void GecmisKayitlarKutusu::turSec(const QString &tur) {
  tur_ = tur.isEmpty() ? QStringLiteral("makine") : tur;
  satirlar_.clear();
  dosyaAdi_.clear();
  ciz();
}

// Computed afresh on each call from the rows, the kind and the fetched lists. It returns exactly
// one entry per row in the same order, also for rows with a problem; aktar() relies on this when
// it uses an entry's index to remove the row from satirlar_.
QList<GecmisKayitlarKutusu::Onizleme> GecmisKayitlarKutusu::onizleme() const {
  using namespace isletme_ayar_gecmis;
  QList<Onizleme> l;
  const bool makine = tur_ == u"makine";
  for (const QStringList &s : satirlar_) {
    // Columns are counted from 1, as in the help text of the box. A short row gives empty text for
    // its missing cells and is not read past its end.
    auto hucre = [&s](int n) { return n <= s.size() ? s[n - 1].trimmed() : QString(); };
    Onizleme o;
    o.hedef = hucre(1);
    const QString anahtar = sade(o.hedef);
    if (makine) {
      for (const Makine &m : makineler_)
        if (sade(m.ad) == anahtar) {
          o.bulunan = m.id;
          break;
        }
    } else {
      // Plates are compared without any blanks, so "34 ABC 123" in the file finds "34abc123" in
      // the list. Machine names keep their single blanks. In both cases the first match wins.
      QString a = anahtar;
      a.remove(QLatin1Char(' '));
      for (const Arac &ar : araclar_) {
        QString p = sade(ar.plaka);
        p.remove(QLatin1Char(' '));
        if (p == a) {
          o.bulunan = ar.id;
          break;
        }
      }
    }
    o.tarih = tarihCoz(hucre(3));
    o.tur = turCoz(hucre(2), makine ? makineKodlari() : aracKodlari());
    o.tutar = tutarCoz(hucre(4));
    // The last three columns depend on the kind: description, service and downtime minutes for a
    // machine; kilometres, litres and description for a vehicle. They are passed on as plain text.
    o.a5 = hucre(5);
    o.a6 = hucre(6);
    o.a7 = hucre(7);
    // Only a missing target or an unreadable date holds a row back, and the missing target is
    // reported first when both apply. The test asks whether an id is present, so an id of 0 would
    // count as found.
    if (!o.bulunan)
      o.sorun = (makine ? QStringLiteral("makine") : QStringLiteral("plaka")) + QStringLiteral(" bulunamadı");
    else if (o.tarih.isEmpty())
      o.sorun = QStringLiteral("tarih okunamadı");
    l.append(std::move(o));
  }
  return l;
}

// Sends the ready rows one after another in file order and stops at the first failure. A second
// call during a run returns at once.
QCoro::Task<> GecmisKayitlarKutusu::aktar() {
  if (mesgul_) co_return;
  QPointer<GecmisKayitlarKutusu> ben(this);
  mesgul_ = true;
  hata_.clear();
  ciz();
  // Rows, kind and code are copied before the first wait, because the user can pick another file
  // or kind while records are being sent. The run goes on with what it started with.
  const QList<Onizleme> satirlar = onizleme();
  const QList<QStringList> dosya = satirlar_;
  const bool makine = tur_ == u"makine";
  const QString kod = kod_;
  int gonderilen = 0;
  QList<int> gidenler;
  try {
    for (int i = 0; i < satirlar.size(); ++i) {
      const Onizleme &o = satirlar[i];
      if (!o.sorun.isEmpty() || !o.bulunan) continue;
      isletme_ayar_arka::GecmisKaydi k{*o.bulunan, o.tur, o.tarih, o.tutar, o.a5, o.a6, o.a7};
      co_await isletme_ayar_arka::gecmisKaydiGonder(kod, makine, std::move(k));
      // Tested after each record: if the box is closed, the loop ends and the remaining rows are
      // not sent.
      if (!ben) co_return;
      ++gonderilen;
      // The index is noted only after the call has succeeded, so the row that failed stays in the
      // list and is tried again next time.
      gidenler.append(i);
    }
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    // The rows already sent leave the list, so that "Aktar" again sends only
    // the rest and no expense is booked twice.
    if (ben->satirlar_ == dosya)
      for (auto it = gidenler.crbegin(); it != gidenler.crend(); ++it) ben->satirlar_.removeAt(*it);
    ben->hata_ = QString::number(gonderilen) + QStringLiteral(" kayıttan sonra durdu: ") + m;
    ben->mesgul_ = false;
    ben->ciz();
    co_return;
  }
  // With 10 rows of which 3 have a problem, 7 are sent and 3 are reported as skipped. The skipped
  // rows leave the list too and need the file to be loaded again.
  const qsizetype atlanan = satirlar.size() - gonderilen;
  QString m = QString::number(gonderilen) + QStringLiteral(" kayıt aktarıldı");
  if (atlanan > 0) m += QStringLiteral(", ") + QString::number(atlanan) + QStringLiteral(" satır atlandı");
  m += QStringLiteral(". Giderler muhasebeye yazıldı.");
  ben->mesaj_ = m;
  ben->satirlar_.clear();
  ben->dosyaAdi_.clear();
  ben->mesgul_ = false;
  ben->ciz();
  // The result is drawn first and the summary is refreshed afterwards, so the message does not
  // wait for the reload.
  ben->yukle();
}

QString GecmisKayitlarKutusu::yorumSorusu() const {
  return QStringLiteral("İşletmemiz \"") + ad_ +
         QStringLiteral(
             "\" için internetteki müşteri yorumlarını ve puanlarını (harita uygulamaları, yemek "
             "platformları, sosyal medya) araştır: tekrar eden şikâyetleri ve övgüleri, puan "
             "ortalamasını ve son dönemde değişim varsa özetle; bulduklarını hafızaya kaydet. Bu "
             "araştırma için işletme adını kullanabilirsin.");
}

// Throws the whole content away and builds it again from the fields, so a pointer to a child
// widget must not be kept across a call. The order of the calls below is the order on the screen.
void GecmisKayitlarKutusu::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  duzen_->addWidget(isletme_ayar_veriler::yazi(
      QStringLiteral("Tavsiyeler ve yapay zekâ yorumları geçmiş veriye dayanır: <b>en az 30 "
                     "günlük</b> satış, mutfak, devam ve gider verisi olmadan öneriler "
                     "\"erken\" sayılır. Uygulamaya yeni başladıysanız eski sisteminizdeki ve "
                     "defterinizdeki geçmişi buradan ekleyin; ne kadar geçmiş, o kadar isabetli "
                     "tavsiye."),
      this, QStringLiteral("font-size:14px;"), Qt::RichText));
  if (!hata_.isEmpty()) {
    auto *h = isletme_ayar_veriler::yazi(hata_, this, ogeler::Rol::hataZeminli,
                                         QStringLiteral("padding:8px;border-radius:8px;"));
    h->setObjectName(QStringLiteral("hata"));
    duzen_->addWidget(h);
  }

  // ozet_ stays empty until a load has succeeded, and ozetKutusu() reads it without a check, so
  // this test must stay in front of it.
  if (ozet_) ozetKutusu();
  aktarKutusu();
  yorumKutusu();
  Q_EMIT cizildi();
}

// What history the business already has, with a link to add what is missing.
void GecmisKayitlarKutusu::ozetKutusu() {
  auto *k = gecmisKutusu(this, QStringLiteral("ozetKutusu"));
  auto *ky = static_cast<QVBoxLayout *>(k->layout());
  struct Satir {
    bool var;
    QString baslik, metin, bag, ad;
    std::function<void()> eylem;
  };
  const Ozet &o = *ozet_;
  auto ac = iceAktarmayiAc_;
  // The first value of each row decides between "var" and "eksik": 30 days of data count as
  // present, 29 do not. For machines and vehicles a single entry is enough.
  const QList<Satir> satirlar = {
      {o.gunVeri >= 30, QStringLiteral("Satış ve sipariş geçmişi"),
       QString::number(o.gunVeri) +
           QStringLiteral(" günlük veri (hedef 30+). Eski sistemin raporunu Excel / CSV olarak ya da ekran "
                          "görüntüsünü asistana yükleyin."),
       QStringLiteral("Başka sistemden aktar"), QStringLiteral("satis"),
       [ac] {
         if (ac) ac();
       }},
      {!o.dukkanEksik, QStringLiteral("Dükkân bilgileri"),
       QStringLiteral("m², kira, sabit giderler, açılış tarihi, günlük müşteri tahmini."),
       QStringLiteral("Performans › Dükkân"), QStringLiteral("dukkan"),
       [] { panel::webYoluylaGit(QStringLiteral("/panel/performans")); }},
      {o.makineSayisi > 0, QStringLiteral("Makine bakım / arıza geçmişi"),
       o.makineSayisi == 0
           ? QStringLiteral("Eski arızaları ve bakımları tarihleriyle ekleyin (aşağıdan toplu).")
           : QStringLiteral("sunucuda tutuluyor."),
       QStringLiteral("Makineler"), QStringLiteral("makine"),
       [] { isletme_ekleri::webdeAc(QStringLiteral("/panel/makineler")); }},
      {o.aracSayisi > 0, QStringLiteral("Araç kayıtları"),
       QString::number(o.aracSayisi) +
           QStringLiteral(
               " araç. Yakıt, bakım, lastik geçmişi araç performansını ve paket başı maliyeti verir."),
       QStringLiteral("Araçlar"), QStringLiteral("arac"),
       [] { panel::webYoluylaGit(QStringLiteral("/panel/araclar")); }},
  };
  for (const Satir &s : satirlar) {
    auto *w = new QWidget(k);
    w->setObjectName(QStringLiteral("ozet:") + s.ad);
    auto *wy = new QHBoxLayout(w);
    wy->setContentsMargins(0, 0, 0, 0);
    wy->setSpacing(8);
    auto *hap = new QLabel(s.var ? QStringLiteral("var") : QStringLiteral("eksik"), w);
    hap->setObjectName(QStringLiteral("hap"));
    ogeler::rol(hap, s.var ? ogeler::Rol::basariKutusu : ogeler::Rol::uyariHap,
                QStringLiteral("border-radius:8px;padding:1px 8px;font-size:12px;"));
    wy->addWidget(hap, 0, Qt::AlignTop);
    // The label shows rich text, so the row's texts are escaped before they are put between the
    // tags. Only a missing item gets a link.
    auto *m = isletme_ayar_veriler::yazi(
        QStringLiteral("<b>") + s.baslik.toHtmlEscaped() + QStringLiteral("</b> ") +
            QStringLiteral("<span style=\"color:%1\">").arg(renk::css(renk::Rol::metinIkincil)) +
            s.metin.toHtmlEscaped() + QStringLiteral("</span>") +
            (s.var ? QString()
                   : QStringLiteral(" · <a href=\"#\" style=\"color:%1\">").arg(renk::css(renk::marka())) +
                         s.bag.toHtmlEscaped() + QStringLiteral("</a>")),
        w, {}, Qt::RichText);
    m->setObjectName(QStringLiteral("metin"));
    if (!s.var) {
      // The action is copied into the connection because the list of rows ends with this method,
      // while the link can be clicked long after. The "#" address is only a placeholder that makes
      // the label report the click.
      auto eylem = s.eylem;
      connect(m, &QLabel::linkActivated, this, [eylem](const QString &) { eylem(); });
    }
    wy->addWidget(m, 1);
    ky->addWidget(w);
  }
  duzen_->addWidget(k);
}

// The import: the kind of records, the file and, once read, its preview.
void GecmisKayitlarKutusu::aktarKutusu() {
  QPointer<GecmisKayitlarKutusu> ben(this);
  auto *ik = gecmisKutusu(this, QStringLiteral("aktarKutusu"));
  auto *iy = static_cast<QVBoxLayout *>(ik->layout());
  iy->addWidget(isletme_ayar_veriler::yazi(QStringLiteral("Makine ve araç geçmişini CSV'den aktar"), ik,
                                           QStringLiteral("font-weight:bold;font-size:15px;")));
  iy->addWidget(isletme_ayar_veriler::yazi(
      QStringLiteral("İlk satır başlık, sonrakiler kayıt. Makine: Makine adı; Tür (bakım / arıza / "
                     "parça); Tarih; Tutar; Açıklama; Servis; Duruş dk. Araç: Plaka; Tür (yakıt / km / "
                     "bakım / ceza / hgs / lastik); Tarih; Tutar; Km; Litre; Açıklama. Excel'de \"CSV "
                     "olarak kaydet\". Tutarı olan kayıtlar muhasebeye gider olarak yazılır."),
      ik, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  auto *ss = new QWidget(ik);
  auto *sy = new QHBoxLayout(ss);
  sy->setContentsMargins(0, 0, 0, 0);
  auto *secici = new QComboBox(ss);
  secici->setObjectName(QStringLiteral("turSecici"));
  secici->addItem(QStringLiteral("Makine kayıtları (%1 makine)").arg(makineler_.size()),
                  QStringLiteral("makine"));
  secici->addItem(QStringLiteral("Araç kayıtları (%1 araç)").arg(araclar_.size()), QStringLiteral("arac"));
  secici->setCurrentIndex(tur_ == u"arac" ? 1 : 0);
  // The activated signal comes from the user's choice only, so setting the index above does not
  // reach turSec() and clear the file on each redraw. Picking the same kind again does send it.
  connect(secici, &QComboBox::activated, this, [ben, secici](int) {
    if (ben) ben->turSec(secici->currentData().toString());
  });
  sy->addWidget(secici);
  auto *sec = isletme_ayar_veriler::dugme(
      QStringLiteral("Dosya seç"),
      [ben] {
        if (ben) bilesenler::arkada(ben->dosyaSec(), ben);
      },
      false, ss);
  sec->setObjectName(QStringLiteral("dosyaSec"));
  sy->addWidget(sec);
  sy->addStretch(1);
  iy->addWidget(ss);
  if (!satirlar_.isEmpty()) onizlemeBolumu(ik, iy);
  if (!mesaj_.isEmpty()) {
    auto *m = isletme_ayar_veriler::yazi(mesaj_, ik, ogeler::Rol::basariKutusu,
                                         QStringLiteral("padding:8px;border-radius:8px;"));
    m->setObjectName(QStringLiteral("mesaj"));
    iy->addWidget(m);
  }
  duzen_->addWidget(ik);
}

// The loaded file: its count line, the first rows with their problems and the
// import button.
void GecmisKayitlarKutusu::onizlemeBolumu(QWidget *ik, QVBoxLayout *iy) {
  QPointer<GecmisKayitlarKutusu> ben(this);
  // Ready means an empty sorun, the same test aktar() uses, so the count in this line is the
  // number of records it will try to send.
  const QList<Onizleme> on = onizleme();
  int hazir = 0;
  for (const Onizleme &o : on)
    if (o.sorun.isEmpty()) ++hazir;
  const int sorunlu = static_cast<int>(on.size()) - hazir;
  QString satir = dosyaAdi_ + QStringLiteral(": ") + QString::number(on.size()) + QStringLiteral(" satır, ") +
                  QString::number(hazir) + QStringLiteral(" aktarılabilir");
  if (sorunlu > 0) satir += QStringLiteral(", ") + QString::number(sorunlu) + QStringLiteral(" sorunlu");
  satir += QLatin1Char('.');
  auto *sl = isletme_ayar_veriler::yazi(satir, ik, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  sl->setObjectName(QStringLiteral("dosyaSatiri"));
  iy->addWidget(sl);
  // Only the table is limited to 50 rows; the counts above and the import cover all loaded rows.
  const int n = std::min<int>(50, static_cast<int>(on.size()));
  auto *t = new QTableWidget(n, 5, ik);
  t->setObjectName(QStringLiteral("onizleme"));
  t->setHorizontalHeaderLabels({tur_ == u"arac" ? QStringLiteral("Plaka") : QStringLiteral("Makine"),
                                QStringLiteral("Tür"), QStringLiteral("Tarih"), QStringLiteral("Tutar"),
                                QStringLiteral("Durum")});
  t->verticalHeader()->hide();
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::NoSelection);
  renk::stilVer(t, QStringLiteral("QHeaderView::section{font-weight:bold;}"));
  const QColor sorunRengi = renk::rol(renk::Rol::hata);
  for (int r = 0; r < n; ++r) {
    const Onizleme &o = on[r];
    // Kind, date and amount are shown as converted, not as written in the file, so the user sees
    // what would be sent.
    const QStringList h = {o.hedef, o.tur, o.tarih.isEmpty() ? QStringLiteral("—") : o.tarih,
                           o.tutar.isEmpty() ? QStringLiteral("—") : o.tutar,
                           o.sorun.isEmpty() ? QStringLiteral("hazır") : o.sorun};
    for (int c = 0; c < 5; ++c) {
      auto *it = new QTableWidgetItem(h[c]);
      if (!o.sorun.isEmpty()) it->setForeground(sorunRengi);
      t->setItem(r, c, it);
    }
  }
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  t->setMaximumHeight(192);
  iy->addWidget(t);
  std::function<void()> eylem;
  // During a run, or with no ready row, the button is given an empty action. The redraw at the end
  // of aktar() builds it anew.
  if (!mesgul_ && hazir > 0)
    eylem = [ben] {
      if (ben) bilesenler::arkada(ben->aktar(), ben);
    };
  auto *b = isletme_ayar_veriler::dugme(mesgul_ ? QStringLiteral("Aktarılıyor…") : QStringLiteral("Aktar"),
                                        eylem, true, ik);
  b->setObjectName(QStringLiteral("aktarDugmesi"));
  iy->addWidget(b, 0, Qt::AlignLeft);
}

// The reviews: the assistant researches the business by its name.
void GecmisKayitlarKutusu::yorumKutusu() {
  QPointer<GecmisKayitlarKutusu> ben(this);
  auto *yk = gecmisKutusu(this, QStringLiteral("yorumKutusu"));
  auto *yy = static_cast<QVBoxLayout *>(yk->layout());
  yy->addWidget(isletme_ayar_veriler::yazi(QStringLiteral("İşletmenizin internetteki geçmişi"), yk,
                                           QStringLiteral("font-weight:bold;font-size:15px;")));
  yy->addWidget(isletme_ayar_veriler::yazi(
      QStringLiteral("Yapay zekâ, işletmenizin adıyla internetteki yorum ve puanları araştırır; tekrar "
                     "eden şikâyet / övgüleri özetleyip hafızasına yazar. Yalnız siz istediğinizde "
                     "yapılır; müşteri bilgisi gönderilmez."),
      yk, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  auto *yb = isletme_ayar_veriler::dugme(
      QStringLiteral("Yorumlarımı ve puanımı araştır"),
      [ben] {
        if (!ben) return;
        // The question is stored before the page is opened, so it is already there when the
        // assistant appears.
        isletme_yz_ortak::asistanSorusu().ayarla(ben->yorumSorusu());
        panel::sayfaAc(Sayfa::asistan);
      },
      false, yk);
  yb->setObjectName(QStringLiteral("yorumDugmesi"));
  yy->addWidget(yb, 0, Qt::AlignLeft);
  duzen_->addWidget(yk);
}
