/*
 * Builds the page for a business's machines: cards with faults and costs, the machine form, the
 * record form, the monthly report and the comparison. What is shown follows from members, many of
 * them optionals, and ciz() rebuilds the body from them, so a handler changes a member first and
 * redraws after. The text inputs are different: they belong to the page, are lent to the form
 * being drawn, and have to be taken back before the old body is emptied. Reads and saves run as
 * coroutines, several of them handed to shared routines of DemirbasSayfasi with the address of the
 * member to fill.
 */
#include "kiralama/makineler_sayfasi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStringListModel>
#include <QVBoxLayout>

#include "kiralama/demirbas_ortak.h"
#include "kiralama/kiralama_arka.h"
#include "ortak/ayar_parcalari/makine_veri_yeri_notu.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_capasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "veri/sube_kayitlari.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using kiralama_arka::Deger;
using kiralama_arka::Makine;

namespace stok_makineler {

namespace {

// The keys are compared as text with the status a machine carries, and the form lists the choices
// in this order. "calisiyor" is also the fallback written out in formAc() and makineFormu(), so
// renaming it here means changing it there too.
const QList<QPair<QString, QString>> &durumlar() {
  static const QList<QPair<QString, QString>> l = {{QStringLiteral("calisiyor"), QStringLiteral("Çalışıyor")},
                                                   {QStringLiteral("bakimda"), QStringLiteral("Bakımda")},
                                                   {QStringLiteral("arizali"), QStringLiteral("Arızalı")},
                                                   {QStringLiteral("hurda"), QStringLiteral("Hurda")}};
  return l;
}

// The record form draws one pill per pair in this order. Two keys have meaning beyond their label:
// "ariza" adds the repaired tick box, and digerGider() leaves out both "bakim" and "ariza".
const QList<QPair<QString, QString>> &kayitTurleri() {
  static const QList<QPair<QString, QString>> l = {
      {QStringLiteral("bakim"), QStringLiteral("Bakım")},
      {QStringLiteral("ariza"), QStringLiteral("Arıza")},
      {QStringLiteral("parca"), QStringLiteral("Parça")},
      {QStringLiteral("temizlik"), QStringLiteral("Temizlik")},
      {QStringLiteral("kalibrasyon"), QStringLiteral("Kalibrasyon")},
      {QStringLiteral("diger"), QStringLiteral("Diğer")}};
  return l;
}

// Indexed by month number minus one. The names hold letters outside ASCII, so they have to be read
// with fromUtf8().
const char *const ayAdlari[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};

}  // namespace

QString hataMetni(const QString &metin) {
  // Cuts the text up to and including the first "MAKINE:" and the white space after it, so "x:
  // MAKINE: Ad gerekli" becomes "Ad gerekli". The pattern is tied to the start of the text and the
  // part before the marker may not cross a line end, so a marker that first appears on a later
  // line is left alone, as is a text without one.
  static const QRegularExpression kod(QStringLiteral(R"(^[^\r\n]*?MAKINE:\s*)"));
  QString t = metin;
  t.remove(kod);
  return t;
}

QString hata(std::exception_ptr h) { return hataMetni(paketler::hataMetni(h)); }

QString tarih(const Deger &deger) {
  const QString t = deger.metin;
  // Only the first ten characters, the day, go on to trTarih(), so a time part after them is
  // dropped. An empty or shorter text gives the dash instead of a broken date.
  if (t.size() < 10) return QStringLiteral("—");
  return stok_ortak::trTarih(t.left(10));
}

QString durumEtiketi(const QString &durum) {
  for (const auto &[k, e] : durumlar())
    if (k == durum) return e;
  // An unknown key is shown as it came, so a status missing from the list stays visible on the
  // card instead of turning into an empty badge.
  return durum;
}

QString turEtiketi(const QString &tur) {
  for (const auto &[k, e] : kayitTurleri())
    if (k == tur) return e;
  // A record type missing from the list keeps its raw key, and an empty one stays empty.
  return tur;
}

// Newest month first, 24 in all: i = 0 is the month of `bugun`, i = 23 the one 23 months earlier.
// In March, i = 2 gives January and i = 3 December of the year before. Cutting to seven characters
// drops the day and leaves the form that ayEtiketi() reads.
QStringList aylar(const QDate &bugun) {
  QStringList l;
  const QDate ilk(bugun.year(), bugun.month(), 1);
  for (int i = 0; i < 24; ++i) l << stok_ortak::gunMetni(ilk.addMonths(-i)).left(7);
  return l;
}

QString ayEtiketi(const QString &ay) {
  // The month sits at characters 5 and 6, the year in the first four. With "03" there, no is 3 and
  // the name is ayAdlari[2], "Mart". Text that is too short or not a number gives 0, so the range
  // check returns it unchanged and also keeps the array index in bounds.
  const int no = ay.mid(5, 2).toInt();
  if (no < 1 || no > 12) return ay;
  return QString::fromUtf8(ayAdlari[no - 1]) + QLatin1Char(' ') + ay.left(4);
}

// True only when the machine's fault count is strictly above one and a half times the sector's.
// With a sector value of 2 the limit is 3, so 3 faults are not marked and 4 are. With a sector
// value of 0 a single fault is enough, and without sector figures nothing is marked.
bool sektorUstu(const kiralama_arka::MakineKiyasi &satir) {
  if (!satir.sektor) return false;
  return satir.ariza.sayi > 1.5 * satir.sektor->ariza.sayi;
}

// Sums the types that have no column of their own in the report: 200 for "parca" and 50 for
// "temizlik" give 250. A type key unknown to this code is counted too, so its expense still shows
// up. A sum of 0 becomes the dash.
QString digerGider(const kiralama_arka::RaporSatiri &satir) {
  double t = 0;
  for (const auto &[k, d] : satir.turler)
    if (k != QLatin1String("bakim") && k != QLatin1String("ariza")) t += d.sayi;
  return t == 0 ? QStringLiteral("—") : para::tlYazi(t);
}

QString bakimSatiri(const Makine &mk) {
  QString s;
  // An interval of 0 counts as not entered, and then the last and next service dates are left out
  // as well. The warranty does not depend on the interval and is added in both cases when there is
  // one.
  if (mk.bakimGun.sayi == 0)
    s = QStringLiteral("Bakım aralığı girilmedi");
  else
    s = QStringLiteral("Bakım her ") + mk.bakimGun.metin + QStringLiteral(" gün · son ") +
        tarih(mk.sonBakim) + QStringLiteral(" · sonraki ") + tarih(mk.sonrakiBakim);
  if (mk.garanti.var) s += QStringLiteral(" · garanti ") + tarih(mk.garanti);
  return s;
}

}  // namespace stok_makineler

using stok_makineler::ayEtiketi;
using stok_makineler::aylar;
using stok_makineler::bakimSatiri;
using stok_makineler::digerGider;
using stok_makineler::durumEtiketi;
using stok_makineler::sektorUstu;
using stok_makineler::tarih;
using stok_makineler::turEtiketi;

namespace {

// The machines' calls.
DemirbasSayfasi::Tur makineTuru() {
  // The table through which DemirbasSayfasi, written for more than one kind of item, reaches the
  // calls for machines. The lambdas take their texts by value and move them on, so a call under
  // way does not lean on a string of the caller.
  DemirbasSayfasi::Tur t;
  t.sil = [](QString kod, qint64 id) { return kiralama_arka::makineSil(std::move(kod), id); };
  t.kayitlar = [](QString kod, qint64 makine) {
    return kiralama_arka::makineKayitlari(std::move(kod), makine, 730);
  };
  t.kayitSil = [](QString kod, qint64 kayit) { return kiralama_arka::makineKaydiSil(std::move(kod), kayit); };
  t.rapor = [](QString kod, QString ay) {
    return kiralama_arka::makineRaporu(std::move(kod), std::move(ay));
  };
  t.hataYazisi = &stok_makineler::hata;
  return t;
}

// The fields typed into a line edit. formAc() makes one input per key and names it "makine_" plus
// the key; makineFormu() then asks for each by the same key. A new key also needs an entry in
// makineDegeri(), or its input starts empty when a saved machine is edited.
const QStringList metinAnahtarlari = {QStringLiteral("ad"),           QStringLiteral("tur"),
                                      QStringLiteral("yer"),          QStringLiteral("marka"),
                                      QStringLiteral("model"),        QStringLiteral("seriNo"),
                                      QStringLiteral("alisBedeli"),   QStringLiteral("bakimGun"),
                                      QStringLiteral("urunGruplari"), QStringLiteral("notu")};
// The fields chosen by date or list. They have no line edit and live in formDeger_, so a new one
// has to be set in formAc() as well as named here for the save.
const QStringList degerAnahtarlari = {QStringLiteral("alisTarihi"), QStringLiteral("garanti"),
                                      QStringLiteral("sonBakim"), QStringLiteral("sorumluId"),
                                      QStringLiteral("durum")};

// The value of a machine's form text key.
const Deger &makineDegeri(const Makine &m, const QString &anahtar) {
  // Maps a key to the member that holds it. "urunGruplari" is absent because it is a list and not
  // a Deger; formAc() joins it itself.
  static const QList<QPair<QString, Deger Makine::*>> alanlar = {
      {QStringLiteral("ad"), &Makine::ad},
      {QStringLiteral("tur"), &Makine::tur},
      {QStringLiteral("yer"), &Makine::yer},
      {QStringLiteral("marka"), &Makine::marka},
      {QStringLiteral("model"), &Makine::model},
      {QStringLiteral("seriNo"), &Makine::seriNo},
      {QStringLiteral("alisBedeli"), &Makine::alisBedeli},
      {QStringLiteral("bakimGun"), &Makine::bakimGun},
      {QStringLiteral("notu"), &Makine::notu}};
  // Static because the function returns a reference: the empty value for an unknown key must
  // outlive the call. For a known key the reference points into `m` and is good only as long as
  // that machine is.
  static const Deger yok;
  for (const auto &[k, u] : alanlar)
    if (k == anahtar) return m.*u;
  return yok;
}

// The inputs of the record form, made once in the constructor. The same list tells
// kayitDegerleri() which of them to collect at the save.
const QStringList kayitAnahtarlari = {QStringLiteral("tutar"), QStringLiteral("servis"),
                                      QStringLiteral("durusDk"), QStringLiteral("aciklama")};

// A stadium-shaped pill.
QPushButton *makineHapi(const QString &etiket, bool secili, std::function<void()> dokun, bool kucuk,
                        QWidget *ust) {
  auto *b = new QPushButton(etiket, ust);
  ogeler::rol(b, secili ? ogeler::Rol::birincil : ogeler::Rol::zemin,
              kucuk ? QStringLiteral("QPushButton{font-size:12px;padding:2px 10px;border-radius:10px;}")
                    : QStringLiteral("QPushButton{font-size:14px;padding:4px 12px;border-radius:14px;}"));
  QObject::connect(b, &QPushButton::clicked, b, [dokun] { dokun(); });
  return b;
}

}  // namespace

// The order matters: ciz() uses the body layout and the suggestion model, and the reads use their
// Arkada objects, so these are all made before the first drawing and the first read.
MakinelerSayfasi::MakinelerSayfasi(Isletme isletme, QWidget *ust)
    : DemirbasSayfasi(std::move(isletme), makineTuru(), ust) {
  const demirbas::Iskelet is = demirbas::iskelet(this, QStringLiteral("makineler"));
  QWidget *icerik = is.icerik;
  QVBoxLayout *y = is.duzen;
  hataSeridi_ = is.hata;
  bilgiSeridi_ = is.bilgi;
  auto *eylemler = new QWidget(icerik);
  auto *ey = new ogeler::AkisDuzeni(eylemler, 8);
  auto *ekle = stok_ortak::kucukDugme(
      QStringLiteral("+ Makine ekle"), [this] { formAc(); }, true, std::nullopt, eylemler);
  ekle->setObjectName(QStringLiteral("makineEkle"));
  ey->addWidget(ekle);
  auto *rapor = stok_ortak::kucukDugme(
      QStringLiteral("Aylık rapor"),
      [this] {
        // The button works as a switch. While a report is held, a press drops it and redraws
        // without asking the server; otherwise it starts a read.
        if (rapor_) {
          rapor_.reset();
          ciz();
        } else {
          bilesenler::arkada(raporAl(), this);
        }
      },
      false, std::nullopt, eylemler);
  rapor->setObjectName(QStringLiteral("aylikRapor"));
  ey->addWidget(rapor);
  auto *kiyas = stok_ortak::kucukDugme(
      QStringLiteral("Kıyas"), [this] { bilesenler::arkada(kiyasAl(), this); }, false, std::nullopt,
      eylemler);
  kiyas->setObjectName(QStringLiteral("kiyas"));
  ey->addWidget(kiyas);
  ey->addWidget(demirbas::yazi(QStringLiteral("Kayıtlar sunucuda (eşleme açık) · "), ogeler::Rol::ikincil,
                               QStringLiteral("font-size:12px;"), eylemler));
  auto *veriYeri = stok_ortak::baglanti(
      QStringLiteral("Veri yeri"),
      [] {
        panel::sayfaAc(Sayfa::ayarlar);
        ayarlar::ayarCapasi().ayarla(QStringLiteral("veri-yeri"));
      },
      12, ogeler::Rol::sonukBaglanti, eylemler);
  veriYeri->setObjectName(QStringLiteral("veriYeri"));
  ey->addWidget(veriYeri);
  y->addWidget(eylemler);
  // Only what lies in this inner layout is emptied by ciz(). The row of buttons was added above it
  // and therefore stays in place through redraws.
  govde_ = demirbas::govde(is, &govdeDuzeni_);

  oneriler_ = new QStringListModel(this);
  tamamlayici_ = new QCompleter(oneriler_, this);
  tamamlayici_->setCaseSensitivity(Qt::CaseInsensitive);
  // Together with the case setting this finds the typed text anywhere in a type, so "ocak" also
  // offers "Mini ocak".
  tamamlayici_->setFilterMode(Qt::MatchContains);
  tamamlayici_->setMaxVisibleItems(8);
  connect(tamamlayici_, qOverload<const QString &>(&QCompleter::activated), this,
          [this](const QString &t) { katalogdanSec(t); });

  // Unlike the machine form's inputs, these are made once and reused for every record; kayitAc()
  // only clears them. They stay hidden children of the page until a record form takes them in.
  for (const QString &a : kayitAnahtarlari) {
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("kayit_") + a);
    e->hide();
    kayitMetin_ << qMakePair(a, e);
  }
  // The staff and catalogue reads run side by side, so each waits on an Arkada of its own. Both
  // must exist before the reads below, since a QCoro task starts running as soon as it is called.
  yanOkuma_ = new bilesenler::Arkada(this);
  katalogOkuma_ = new bilesenler::Arkada(this);
  // The first drawing happens with nothing loaded and shows the reading state. The reads may end
  // in any order; the staff and the catalogue each redraw when they arrive.
  ciz();
  bilesenler::arkada(yukle(), this);
  bilesenler::arkada(calisanlariOku(), this);
  bilesenler::arkada(katalogOku(), this);
}

MakinelerSayfasi::~MakinelerSayfasi() = default;

void MakinelerSayfasi::formDegeriAyarla(const QString &anahtar, const QString &deger) {
  // Stored before the redraw, because makineFormu() builds its choices anew from formDeger_ and
  // would otherwise show the old value.
  formDeger_[anahtar] = deger;
  ciz();
}

// Catalogue types come first, then types found only on the user's own machines, each text once.
// The comparison respects case, so "Fritöz" and "fritöz" both stay. Before the machine list is
// loaded the catalogue alone is offered.
QStringList MakinelerSayfasi::turOnerileri() const {
  QStringList l;
  for (const kiralama_arka::MakineTuru &k : katalog_)
    if (!k.tur.isEmpty() && !l.contains(k.tur)) l << k.tur;
  if (makineler_)
    for (const Makine &m : *makineler_)
      if (!m.tur.metin.isEmpty() && !l.contains(m.tur.metin)) l << m.tur.metin;
  return l;
}

QCoro::Task<> MakinelerSayfasi::yukle() {
  // The result lands in makineler_ through its address. Until then the optional is empty, which
  // ciz() tells apart from a loaded list without machines.
  return listeyiOku(kiralama_arka::makinelerim(isletme_.kod), &makineler_);
}

// ---------------------------------------------------------------- reads

QCoro::Task<> MakinelerSayfasi::calisanlariOku() {
  // Without the staff the responsible choice offers "Yok" alone.
  const auto c =
      co_await bilesenler::Arkada::bekle(QPointer<bilesenler::Arkada>(yanOkuma_),
                                         kiralama_arka::sorumlular(isletme_.kod), [](std::exception_ptr) {});
  // The Arkada is a child of this page and is passed as a QPointer because the page may close
  // while the read runs. Leaving here on an empty result keeps the coroutine from touching a
  // member after that, and on a failed read it keeps the staff as they were.
  if (!c) co_return;
  calisanlar_ = *c;
  ciz();
}

QCoro::Task<> MakinelerSayfasi::katalogOku() {
  // Without the catalogue the form offers the machines' own types only.
  const auto c = co_await bilesenler::Arkada::bekle(QPointer<bilesenler::Arkada>(katalogOkuma_),
                                                    kiralama_arka::makineKatalogu(isletme_.kod),
                                                    [](std::exception_ptr) {});
  if (!c) co_return;
  // The redraw matters when a new-machine form is already open: its row of ready items is only
  // made when the catalogue is not empty, so a late catalogue brings it in here.
  katalog_ = *c;
  ciz();
}

// ---------------------------------------------------------------- machine form

void MakinelerSayfasi::formAc(const Makine *makine) {
  // The old form's inputs are taken out of the drawn body before they are removed and the list is
  // cleared. Doing it the other way round would leave no record of which widgets to take back.
  alanlariKurtar();
  for (const auto &[a, e] : std::as_const(formMetin_)) bilesenler::cikarSonraSil(e);
  formMetin_.clear();
  // No pointer means a new machine: a default Makine then runs through the same filling code and
  // gives empty fields.
  const Makine mk = makine ? *makine : Makine();
  // Three states in one optional: empty means no form, 0 a new machine, above 0 an existing one
  // being edited.
  formId_ = makine ? mk.id : 0;
  formDeger_.clear();
  formDeger_[QStringLiteral("alisTarihi")] = demirbas::formMetni(mk.alisTarihi);
  formDeger_[QStringLiteral("garanti")] = demirbas::formMetni(mk.garanti);
  formDeger_[QStringLiteral("sonBakim")] = demirbas::formMetni(mk.sonBakim);
  formDeger_[QStringLiteral("sorumluId")] = demirbas::formMetni(mk.sorumluId);
  const QString durum = mk.durum.metin;
  formDeger_[QStringLiteral("durum")] = durum.isEmpty() ? QStringLiteral("calisiyor") : durum;
  for (const QString &a : metinAnahtarlari) {
    QString t;
    if (a == QLatin1String("urunGruplari"))
      t = mk.urunGruplari.join(QStringLiteral(", "));
    else
      t = demirbas::formMetni(makineDegeri(mk, a));
    // The inputs are children of the page and not of the drawn form, so text, cursor and
    // connections outlive each redraw until formAc() is called again.
    auto *e = new QLineEdit(t, this);
    e->setObjectName(QStringLiteral("makine_") + a);
    e->hide();
    formMetin_ << qMakePair(a, e);
  }
  // A name that comes with a saved machine counts as the user's own, so changing the type later
  // does not overwrite it. Typing in the name field ends the following in the same way.
  adTurden_ = false;
  connect(alan(QStringLiteral("ad")), &QLineEdit::textEdited, this, [this] { adTurden_ = false; });
  // textEdited fires for typing but not for setText(), so the values katalogdanSec() writes do not
  // call it again. It passes false because the field already holds the text, and writing it back
  // would throw the cursor to the end.
  connect(alan(QStringLiteral("tur")), &QLineEdit::textEdited, this,
          [this](const QString &t) { katalogdanSec(t, false); });
  // The inputs are new for each form, so the completer has to be attached again. Its parent is the
  // page, so it does not go away with an old input.
  alan(QStringLiteral("tur"))->setCompleter(tamamlayici_);
  bilgi_.clear();
  ciz();
}

void MakinelerSayfasi::katalogdanSec(const QString &tur, bool yaz) {
  if (!formId_) return;
  const kiralama_arka::MakineTuru *giris = nullptr;
  // Takes the first entry whose type matches exactly, including case. Without a match `giris`
  // stays null and only the name can still follow the type.
  for (const kiralama_arka::MakineTuru &k : std::as_const(katalog_))
    if (k.tur == tur) {
      giris = &k;
      break;
    }
  if (yaz) alan(QStringLiteral("tur"))->setText(tur);
  if (giris) {
    // Only empty fields are filled: a service interval of "45" typed by the user stays although
    // the catalogue says "30". For the same reason choosing a second type does not replace the
    // place or interval that the first one filled in.
    if (alan(QStringLiteral("yer"))->text().isEmpty() && !giris->yer.isEmpty())
      alan(QStringLiteral("yer"))->setText(giris->yer);
    if (alan(QStringLiteral("bakimGun"))->text().isEmpty() && !giris->bakimGun.isEmpty())
      alan(QStringLiteral("bakimGun"))->setText(giris->bakimGun);
  }
  // A name that only the type gave follows the type: typing "Fr" names the
  // machine "Fr", not "F" for good.
  QLineEdit *ad = alan(QStringLiteral("ad"));
  // setText() does not fire textEdited, so the flag survives this write and lasts until the user
  // edits the name. A name the user has emptied starts to follow the type again.
  if (ad->text().isEmpty() || adTurden_) {
    ad->setText(tur);
    adTurden_ = true;
  }
  // Only the pills are redrawn, since nothing else in the form depends on the type just typed. A
  // full ciz() would take the input out of the form at each key press.
  haplariCiz();
}

QWidget *MakinelerSayfasi::metinAlani(const QString &etiket, const QString &anahtar, const QString &ipucu,
                                      bool sayi, QWidget *ust) {
  // The box is built around the page's own input, not a copy, so what was typed before a redraw is
  // there after it.
  return demirbas::alanKutusu(alan(anahtar), etiket, ipucu, sayi, ust);
}

QWidget *MakinelerSayfasi::tarihAlani(const QString &etiket, const QString &anahtar, QWidget *ust) {
  auto *t = new stok_ortak::TarihAlani(
      etiket, formDeger_.value(anahtar),
      [this, anahtar](QString gun) {
        formDeger_[anahtar] = gun;
        // The redraw replaces the very date field whose callback is running. Queuing it lets the
        // callback return first; the value is already stored by then.
        QMetaObject::invokeMethod(
            this, [this] { ciz(); }, Qt::QueuedConnection);
      },
      true, ust);
  t->setObjectName(QStringLiteral("tarih_") + anahtar);
  return t;
}

void MakinelerSayfasi::haplariCiz() {
  // There is no row of pills unless a new-machine form is drawn and the catalogue is loaded, so
  // this is a normal case and not an error.
  if (!haplar_) return;
  bilesenler::duzeniBosalt(haplar_);
  const QString tur = alan(QStringLiteral("tur")) ? alan(QStringLiteral("tur"))->text() : QString();
  for (const kiralama_arka::MakineTuru &k : std::as_const(katalog_)) {
    const QString t = k.tur;
    // The pill whose type equals the input's text exactly is shown as chosen. It is made without a
    // parent because adding it to the layout gives it one.
    auto *h = makineHapi(
        t, t == tur, [this, t] { katalogdanSec(t); }, true, nullptr);
    h->setObjectName(QStringLiteral("katalog_") + t);
    haplar_->addWidget(h);
  }
}

QWidget *MakinelerSayfasi::makineFormu() {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(10);
  // Needs an open form, as formId_ is read without a check. The title takes the name at the time
  // of drawing, so it does not change while the user types, only at the next redraw.
  y->addWidget(demirbas::yazi(*formId_ < 1 ? QStringLiteral("Yeni makine / teçhizat")
                                           : alan(QStringLiteral("ad"))->text() + QStringLiteral(" düzenle"),
                              ogeler::Rol::metin, QStringLiteral("font-weight:600;font-size:15px;"), ic));
  haplar_ = nullptr;
  // Ready items are offered for a new machine only. The row is left empty here; ciz() fills it
  // through haplariCiz() once the form stands.
  if (*formId_ == 0 && !katalog_.isEmpty()) {
    y->addWidget(demirbas::yazi(
        QStringLiteral("İş kolunuza göre hazır kalemler (dokununca tür, yer ve bakım aralığı dolar):"),
        ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic));
    auto *kutu = bilesenler::kaydirmaAlani(ic);
    kutu->setMaximumHeight(112);
    auto *h = new QWidget(kutu);
    auto *akis = new ogeler::AkisDuzeni(h, 4);
    kutu->setWidget(h);
    y->addWidget(kutu);
    haplar_ = akis;
  }
  QList<QWidget *> alanlar;
  alanlar << metinAlani(QStringLiteral("Ad"), QStringLiteral("ad"), QStringLiteral("ör. Fritöz 1"), false,
                        ic);
  alanlar << metinAlani(QStringLiteral("Tür"), QStringLiteral("tur"), QStringLiteral("Fritöz, Fırın…"), false,
                        ic);
  alanlar << metinAlani(QStringLiteral("Yer"), QStringLiteral("yer"), QStringLiteral("Mutfak, Salon, Depo…"),
                        false, ic);
  alanlar << metinAlani(QStringLiteral("Marka"), QStringLiteral("marka"), QString(), false, ic);
  alanlar << metinAlani(QStringLiteral("Model"), QStringLiteral("model"), QString(), false, ic);
  alanlar << metinAlani(QStringLiteral("Seri no"), QStringLiteral("seriNo"), QString(), false, ic);
  alanlar << tarihAlani(QStringLiteral("Alış tarihi"), QStringLiteral("alisTarihi"), ic);
  alanlar << metinAlani(QStringLiteral("Alış bedeli (TL)"), QStringLiteral("alisBedeli"), QString(), true,
                        ic);
  alanlar << tarihAlani(QStringLiteral("Garanti bitişi"), QStringLiteral("garanti"), ic);
  alanlar << metinAlani(QStringLiteral("Bakım: her … gün"), QStringLiteral("bakimGun"), QStringLiteral("30"),
                        true, ic);
  alanlar << tarihAlani(QStringLiteral("Son bakım"), QStringLiteral("sonBakim"), ic);
  QList<stok_ortak::Secenek> sorumlular{{QString(), QStringLiteral("Yok")}};
  // A stored person may be missing from the list, for instance while the staff are still being
  // read. The choice then shows "Yok", but formDeger_ keeps the stored id, so the person appears
  // again once the list has them. Choosing an entry is what replaces the id.
  bool sorumluVar = false;
  for (const kiralama_arka::Sorumlu &c : std::as_const(calisanlar_)) {
    sorumlular << stok_ortak::Secenek(c.id, c.adSoyad + QStringLiteral(" · ") + c.tur);
    if (c.id == formDeger_.value(QStringLiteral("sorumluId"))) sorumluVar = true;
  }
  auto *sorumlu = stok_ortak::etiketliSecim(
      QStringLiteral("Sorumlu"), sorumluVar ? formDeger_.value(QStringLiteral("sorumluId")) : QString(),
      sorumlular, [this](QVariant v) { formDegeriAyarla(QStringLiteral("sorumluId"), v.toString()); }, ic);
  sorumlu->setObjectName(QStringLiteral("sorumlu"));
  alanlar << sorumlu;
  QList<stok_ortak::Secenek> durumSecenekleri;
  // As with the responsible person, an unknown status changes only what the choice displays and
  // not the stored value.
  bool durumVar = false;
  for (const auto &[k, e] : stok_makineler::durumlar()) {
    durumSecenekleri << stok_ortak::Secenek(k, e);
    if (k == formDeger_.value(QStringLiteral("durum"))) durumVar = true;
  }
  auto *durum = stok_ortak::etiketliSecim(
      QStringLiteral("Durum"),
      durumVar ? formDeger_.value(QStringLiteral("durum")) : QStringLiteral("calisiyor"), durumSecenekleri,
      [this](QVariant v) { formDegeriAyarla(QStringLiteral("durum"), v.toString()); }, ic);
  durum->setObjectName(QStringLiteral("durum"));
  alanlar << durum;
  y->addWidget(stok_ortak::izgara(alanlar, 3, 3, 8, ic));
  y->addWidget(metinAlani(QStringLiteral("Yaptığı iş (ürün grupları, virgülle)"),
                          QStringLiteral("urunGruplari"), QStringLiteral("Patates, Kızartma"), false, ic));
  y->addWidget(metinAlani(QStringLiteral("Not"), QStringLiteral("notu"), QString(), false, ic));
  // Stays an empty function for a new machine, which has no id to delete yet.
  std::function<void()> siler;
  if (*formId_ > 0) siler = [this] { bilesenler::arkada(sil(), this); };
  y->addLayout(demirbas::formDugmeleri(
      QStringLiteral("makine"), kaydediliyor_, [this] { bilesenler::arkada(kaydet(), this); },
      [this] { formuKapat(); }, QStringLiteral("Makineyi sil"), std::move(siler), ic, &kaydet_));
  return demirbas::kart(ic, QStringLiteral("makineFormu"));
}

QCoro::Task<> MakinelerSayfasi::kaydet() {
  co_await formdakiniKaydet(&kiralama_arka::makineKaydet, degerAnahtarlari, formDeger_,
                            QStringLiteral("Makine kaydedildi."));
}

// ---------------------------------------------------------------- records

void MakinelerSayfasi::kayitAc(const Makine &makine) {
  // Kept as a copy for two reasons: the form must outlast a reload of the list, and the argument
  // is held by the button of a card that the redraw below replaces.
  kayitMakine_ = makine;
  kayitTur_ = QStringLiteral("bakim");
  // An empty date stands for "not chosen"; the form then displays today.
  kayitTarih_.clear();
  onarildi_ = false;
  // The inputs are shared by all records, so without this the amount and the service of the last
  // one would appear in the new form.
  for (const auto &[a, e] : std::as_const(kayitMetin_)) e->clear();
  bilgi_.clear();
  ciz();
}

void MakinelerSayfasi::kayitTuruSec(const QString &tur) {
  // A redraw is needed because the type decides on the tick box and the hint of the description.
  // Amounts and texts typed so far stay, as they sit in the page's inputs.
  kayitTur_ = tur;
  ciz();
}

QWidget *MakinelerSayfasi::kayitFormu() {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(10);
  y->addWidget(demirbas::yazi(kayitMakine_->ad.metin + QStringLiteral(" · kayıt ekle"), ogeler::Rol::metin,
                              QStringLiteral("font-weight:600;font-size:15px;"), ic));
  auto *turler = new QWidget(ic);
  auto *ak = new ogeler::AkisDuzeni(turler, 4);
  for (const auto &[k, e] : stok_makineler::kayitTurleri()) {
    const QString anahtar = k;
    auto *h = makineHapi(
        e, k == kayitTur_, [this, anahtar] { kayitTuruSec(anahtar); }, false, turler);
    h->setObjectName(QStringLiteral("kayitTuru_") + k);
    ak->addWidget(h);
  }
  y->addWidget(turler);
  auto *tarih = new stok_ortak::TarihAlani(
      QStringLiteral("Tarih"),
      kayitTarih_.isEmpty() ? stok_ortak::gunMetni(QDate::currentDate()) : kayitTarih_,
      [this](QString gun) {
        kayitTarih_ = gun;
        QMetaObject::invokeMethod(
            this, [this] { ciz(); }, Qt::QueuedConnection);
      },
      false, ic);
  auto kutu = [&](const QString &etiket, const QString &anahtar, const QString &ipucu, bool sayi) {
    return demirbas::alanKutusu(kayitAlani(anahtar), etiket, ipucu, sayi, ic);
  };
  y->addWidget(stok_ortak::izgara(
      {tarih, kutu(QStringLiteral("Tutar (TL)"), QStringLiteral("tutar"), QString(), true),
       kutu(QStringLiteral("Servis / kim yaptı"), QStringLiteral("servis"), QString(), false),
       kutu(QStringLiteral("Duruş (dk)"), QStringLiteral("durusDk"), QStringLiteral("çalışmadığı süre"),
            true)},
      4, 4, 8, ic));
  if (kayitTur_ == QLatin1String("ariza")) {
    auto *k = new QCheckBox(QStringLiteral("Onarıldı, makine yeniden çalışıyor"), ic);
    k->setObjectName(QStringLiteral("onarildi"));
    k->setChecked(onarildi_);
    // The box is made anew at each drawing, so its tick has to live in the member to survive one.
    connect(k, &QCheckBox::toggled, this, [this](bool b) { onarildi_ = b; });
    y->addWidget(k);
  }
  y->addWidget(kutu(QStringLiteral("Açıklama"), QStringLiteral("aciklama"),
                    kayitTur_ == QLatin1String("ariza") ? QStringLiteral("ör. termostat bozuldu")
                                                        : QStringLiteral("ör. yağ değişimi, filtre"),
                    false));
  y->addLayout(demirbas::formDugmeleri(
      QStringLiteral("kayit"), kayitKaydediliyor_, [this] { bilesenler::arkada(kayitKaydet(), this); },
      [this] {
        alanlariKurtar();
        kayitMakine_.reset();
        ciz();
      },
      QString(), {}, ic, &kayitKaydet_));
  return demirbas::kart(ic, QStringLiteral("kayitFormu"));
}

QCoro::Task<> MakinelerSayfasi::kayitKaydet() {
  // A second press while the save runs would book the expense twice.
  if (!kayitMakine_ || kayitKaydediliyor_) co_return;
  hata_.clear();
  // Runs the save and only then forms the message, so a failed save passes its exception on and
  // yields no message. The texts are parameters and so live in the coroutine's own frame; the
  // amount is the one read at the press, even if the input changes while the save runs.
  auto kaydet = [](QCoro::Task<> is, QString basi, QString tutar) -> QCoro::Task<QString> {
    co_await std::move(is);
    co_return demirbas::kayitMesaji(basi, QString(), std::move(tutar));
  };
  co_await kaydiKaydet(kaydet(kiralama_arka::makineKaydiEkle(
                                  isletme_.kod, kayitMakine_->kimlikHam,
                                  kayitDegerleri(kayitTur_, kayitTarih_, kayitAnahtarlari), onarildi_),
                              turEtiketi(kayitTur_), kayitAlani(QStringLiteral("tutar"))->text()),
                       kayitMakine_->id);
}

// ---------------------------------------------------------------- report, comparison

QCoro::Task<> MakinelerSayfasi::kiyasAl() {
  // Works as a switch like the report button: a second press drops the table and returns before a
  // read is started.
  if (kiyas_) {
    kiyas_.reset();
    ciz();
    co_return;
  }
  co_await tabloOku(kiralama_arka::makineKiyasi(isletme_.kod), &kiyas_);
}

QWidget *MakinelerSayfasi::raporKarti() {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->addLayout(demirbas::raporUstu(
      raporAy_,
      [this](const QString &ay) {
        // The month is stored before the read starts, so a redraw in between already shows the new
        // choice in the selector.
        raporAy_ = ay;
        bilesenler::arkada(raporAl(raporAy_), this);
      },
      QStringLiteral("raporAyi"),
      [this] {
        // The closing control lies in the card that the redraw removes, hence the queued call. The
        // report itself is dropped at once.
        rapor_.reset();
        QMetaObject::invokeMethod(
            this, [this] { ciz(); }, Qt::QueuedConnection);
      },
      ic));
  const auto baslik = demirbas::baslikHucresi;
  // The numbers are the columns' shares and must match those of the rows below, here 2 and then
  // six times 1, or the headings no longer stand over their values.
  y->addWidget(demirbas::raporSatiri({{baslik(QStringLiteral("Makine")), 2},
                                      {baslik(QStringLiteral("Arıza")), 1},
                                      {baslik(QStringLiteral("Duruş")), 1},
                                      {baslik(QStringLiteral("Bakım")), 1},
                                      {baslik(QStringLiteral("Arıza gideri")), 1},
                                      {baslik(QStringLiteral("Diğer")), 1},
                                      {baslik(QStringLiteral("Toplam")), 1}}));
  for (const kiralama_arka::RaporSatiri &r : std::as_const(*rapor_)) {
    // "bakim" and "ariza" are shown by key in their own columns, and digerGider() skips just these
    // two, so no type's expense appears twice in a row.
    auto tl = [&](const char *ad) { return demirbas::tlYaDaTire(r.turu(QString::fromLatin1(ad))); };
    auto hucre = [](const QString &t, const QString &olcu = QStringLiteral("font-size:13px;")) {
      return demirbas::yazi(t, ogeler::Rol::metin, olcu);
    };
    auto *w = demirbas::raporSatiri(
        {{hucre(r.ad.metin, QStringLiteral("font-size:13px;font-weight:500;")), 2},
         {hucre(demirbas::sayiYaDaSifir(r.ariza)), 1},
         {hucre(r.durusDk.sayi == 0 ? QStringLiteral("—") : r.durusDk.metin + QStringLiteral(" dk")), 1},
         {hucre(tl("bakim")), 1},
         {hucre(tl("ariza")), 1},
         {hucre(digerGider(r)), 1},
         {hucre(para::tlYazi(r.toplam.sayi), QStringLiteral("font-size:13px;font-weight:600;")), 1}},
        QStringLiteral("raporSatiri"));
    y->addWidget(w);
  }
  return demirbas::kart(ic, QStringLiteral("raporKarti"));
}

QWidget *MakinelerSayfasi::kiyasKarti() {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  auto *ust = new QHBoxLayout;
  ust->addWidget(
      demirbas::yazi(QStringLiteral("Kıyas "), ogeler::Rol::metin, QStringLiteral("font-weight:600;"), ic));
  auto *not_ =
      demirbas::yazi(QStringLiteral("(son 180 gün; aynı türdekiler alt alta, sistemdeki aynı tür makinelerin "
                                    "ortalaması en az 5 makine olunca)"),
                     ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic);
  ust->addWidget(not_, 1);
  y->addLayout(ust);
  const auto baslik = demirbas::baslikHucresi;
  y->addWidget(demirbas::raporSatiri({{baslik(QStringLiteral("Tür")), 1},
                                      {baslik(QStringLiteral("Makine")), 2},
                                      {baslik(QStringLiteral("Arıza")), 1},
                                      {baslik(QStringLiteral("Duruş")), 1},
                                      {baslik(QStringLiteral("Gider")), 1},
                                      {baslik(QStringLiteral("Sektör ort. arıza / gider")), 2}}));
  for (const kiralama_arka::MakineKiyasi &r : std::as_const(*kiyas_)) {
    QString ad = r.ad.metin;
    if (!r.marka.metin.isEmpty()) ad += QStringLiteral(" (") + r.marka.metin + QLatin1Char(')');
    const QString ariza = r.ariza.metin;
    // The mark shows in three places that go together: the darker error colour, the bold type and
    // the object name, which changes from "ariza" to "sektorUstu".
    const bool ustunde = sektorUstu(r);
    auto *arizaEtiketi = demirbas::yazi(
        ariza.isEmpty() ? QStringLiteral("0") : ariza, ustunde ? ogeler::Rol::hataKoyu : ogeler::Rol::metin,
        ustunde ? QStringLiteral("font-size:13px;font-weight:600;") : QStringLiteral("font-size:13px;"));
    arizaEtiketi->setObjectName(ustunde ? QStringLiteral("sektorUstu") : QStringLiteral("ariza"));
    // Reads as faults, a slash, the expense and the number of machines behind the average, so a
    // group of seven ends in "(7 makine)". A row without sector figures shows the dash, and
    // sektorUstu() never marks it.
    const QString sektor = r.sektor ? r.sektor->ariza.metin + QStringLiteral(" / ") +
                                          para::tlYazi(r.sektor->gider.sayi) + QStringLiteral(" (") +
                                          r.sektor->makine.metin + QStringLiteral(" makine)")
                                    : QStringLiteral("—");
    auto hucre = [](const QString &t, const QString &olcu = QStringLiteral("font-size:13px;")) {
      return demirbas::yazi(t, ogeler::Rol::metin, olcu);
    };
    auto *w = demirbas::raporSatiri(
        {{hucre(r.tur.metin), 1},
         {hucre(ad, QStringLiteral("font-size:13px;font-weight:500;")), 2},
         {arizaEtiketi, 1},
         {hucre(r.durusDk.sayi == 0 ? QStringLiteral("—") : r.durusDk.metin + QStringLiteral(" dk")), 1},
         {hucre(para::tlYazi(r.gider.sayi)), 1},
         {hucre(sektor), 2}},
        QStringLiteral("kiyasSatiri"));
    y->addWidget(w);
  }
  return demirbas::kart(ic, QStringLiteral("kiyasKarti"));
}

// ---------------------------------------------------------------- drawing

QWidget *MakinelerSayfasi::makineKarti(const Makine &mk) {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  auto *ust = new QHBoxLayout;
  auto *sol = new QVBoxLayout;
  sol->addWidget(
      demirbas::yazi(mk.ad.metin, ogeler::Rol::metin, QStringLiteral("font-size:18px;font-weight:700;"), ic));
  QStringList parca;
  for (const Deger *d : {&mk.tur, &mk.marka, &mk.model})
    if (!d->metin.isEmpty()) parca << d->metin;
  QString alt = parca.join(QStringLiteral(" · "));
  if (mk.yer.var) alt += QStringLiteral(" · ") + mk.yer.metin;
  if (mk.sorumluAd.var) alt += QStringLiteral(" · ") + mk.sorumluAd.metin;
  sol->addWidget(demirbas::yazi(alt, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), ic));
  const QStringList &gruplar = mk.urunGruplari;
  if (!gruplar.isEmpty())
    sol->addWidget(demirbas::yazi(QStringLiteral("İş: ") + gruplar.join(QStringLiteral(", ")),
                                  ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic));
  ust->addLayout(sol, 1);
  const QString durum = mk.durum.metin;
  // The badge gets two flags: running and broken. The other statuses, in service, scrapped or
  // unknown, leave both false and differ by their label alone.
  const bool calisiyor = durum == QLatin1String("calisiyor"), arizali = durum == QLatin1String("arizali");
  auto *rozet = demirbas::durumRozeti(durumEtiketi(durum), calisiyor, arizali, ic);
  rozet->setObjectName(QStringLiteral("makineDurumu"));
  ust->addWidget(rozet, 0, Qt::AlignTop);
  y->addLayout(ust);
  auto kutucuk = [&](const QString &etiket, const QString &deger, const QString &alt3) {
    auto *k = new QWidget;
    auto *ky = new QVBoxLayout(k);
    ky->setContentsMargins(6, 6, 6, 6);
    ky->setSpacing(2);
    for (auto *l : {demirbas::yazi(etiket, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")),
                    demirbas::yazi(deger, ogeler::Rol::metin, QStringLiteral("font-weight:600;"))}) {
      l->setAlignment(Qt::AlignCenter);
      ky->addWidget(l);
    }
    // The third line is optional; an empty text adds no label, so the box keeps no blank row for
    // it.
    if (!alt3.isEmpty()) {
      auto *l = demirbas::yazi(alt3, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
      l->setAlignment(Qt::AlignCenter);
      ky->addWidget(l);
    }
    auto *c = new stok_ortak::SKart(k, QMargins(0, 0, 0, 0), ogeler::Rol::zemin);
    return static_cast<QWidget *>(c);
  };
  auto *kutular = new QHBoxLayout;
  kutular->setSpacing(8);
  // The average downtime is shown only when it is not 0, while a fault count of zero is still
  // written out.
  kutular->addWidget(kutucuk(QStringLiteral("Arıza (90 g)"), demirbas::sayiYaDaSifir(mk.ariza90),
                             mk.ortDurusDk.sayi == 0
                                 ? QString()
                                 : QStringLiteral("ort. ") + mk.ortDurusDk.metin + QStringLiteral(" dk")),
                     1);
  kutular->addWidget(kutucuk(QStringLiteral("Son 30 gün"), para::tlYazi(mk.son30Gun.sayi), QString()), 1);
  kutular->addWidget(kutucuk(QStringLiteral("Toplam gider"), para::tlYazi(mk.toplamGider.sayi), QString()),
                     1);
  kutular->addWidget(kutucuk(QStringLiteral("Sahip olma"), para::tlYazi(mk.sahipOlma.sayi),
                             mk.yasAy.var ? mk.yasAy.metin + QStringLiteral(" ay") : QString()),
                     1);
  y->addLayout(kutular);
  auto *bakim = demirbas::yazi(bakimSatiri(mk), ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic);
  bakim->setObjectName(QStringLiteral("bakimSatiri"));
  y->addWidget(bakim);
  demirbas::kartUyarilari(y, mk.uyarilar, ic);
  // The buttons keep a copy of their own because `mk` points into makineler_, which a reload can
  // replace while this card is still on the screen.
  const Makine kopya = mk;
  const qint64 id = mk.id;
  // One id is held for the whole page, and gecmis_ carries that machine's records only, so opening
  // another card's history closes this one.
  const bool acik = gecmisId_ && *gecmisId_ == id;
  y->addWidget(demirbas::kartDugmeleri(
      QStringLiteral("+ Bakım / arıza"), [this, kopya] { kayitAc(kopya); }, QStringLiteral("makineDuzenle"),
      [this, kopya] { formAc(&kopya); }, acik ? QStringLiteral("Geçmişi kapat") : QStringLiteral("Geçmiş"),
      QStringLiteral("gecmis"), [this, id] { bilesenler::arkada(kayitlariAc(id), this); }, ic));
  if (acik) {
    QList<QWidget *> satirlar;
    for (const kiralama_arka::DemirbasKaydi &r : std::as_const(gecmis_)) {
      auto *w = new QWidget;
      auto *h = new QHBoxLayout(w);
      h->setContentsMargins(0, 0, 0, 0);
      const QString tur = r.tur.metin;
      h->addWidget(demirbas::yazi(turEtiketi(tur),
                                  tur == QLatin1String("ariza") ? ogeler::Rol::hataKoyu : ogeler::Rol::metin,
                                  QStringLiteral("font-size:12px;font-weight:600;"), w));
      QStringList parcalar{tarih(r.tarih)};
      // Decided by the `var` flag and not by the number, so an amount of 0 that is present is
      // still listed, unlike the dash used in the report.
      if (r.tutar.var) parcalar << para::tlYazi(r.tutar.sayi);
      if (r.durusDk.var) parcalar << r.durusDk.metin + QStringLiteral(" dk duruş");
      auto *bilgi = demirbas::yazi(parcalar.join(QStringLiteral(" · ")), ogeler::Rol::metin,
                                   QStringLiteral("font-size:12px;"), w);
      bilgi->setObjectName(QStringLiteral("kayitBilgisi"));
      h->addWidget(bilgi);
      QStringList ekBilgi;
      for (const Deger *d : {&r.servis, &r.aciklama})
        if (!d->metin.isEmpty()) ekBilgi << d->metin;
      if (!ekBilgi.isEmpty())
        h->addWidget(demirbas::yazi(ekBilgi.join(QStringLiteral(" · ")), ogeler::Rol::ikincil,
                                    QStringLiteral("font-size:12px;"), w));
      h->addStretch();
      // The id is copied for the same reason as the machine above: `r` lies in gecmis_, which can
      // be refilled while the link exists. The machine's id goes along so that kayitSil() knows
      // whose history it concerns.
      const qint64 kayitId = r.id;
      h->addWidget(
          demirbas::silBaglantisi([this, kayitId, id] { bilesenler::arkada(kayitSil(kayitId, id), this); },
                                  ogeler::Rol::hataKoyu, w));
      satirlar << w;
    }
    y->addWidget(demirbas::kayitKutusu(satirlar, true, QStringLiteral("gecmisKutusu"), ic));
  }
  return demirbas::kart(ic, QStringLiteral("makineKarti"));
}

void MakinelerSayfasi::ciz() {
  seritleriYaz();
  // Keep the focus where the user types.
  QWidget *odak = QApplication::focusWidget();
  alanlariKurtar();
  // The row's layout is destroyed with the old body. Clearing the pointer first means haplariCiz()
  // finds null, not a dead layout, when the new body has no such row.
  haplar_ = nullptr;
  bilesenler::duzeniBosalt(govdeDuzeni_);
  demirbas::AdliUyarilar uyarilar;
  if (makineler_)
    for (const Makine &m : std::as_const(*makineler_)) uyarilar << qMakePair(m.ad.metin, m.uyarilar);
  // The strip gathers the warnings of every machine, each with its name, and there may be no
  // widget to add, hence the check.
  if (QWidget *u = demirbas::uyarilar(uyarilar, QStringLiteral("uyariSeridi"), 4)) govdeDuzeni_->addWidget(u);
  if (formId_) govdeDuzeni_->addWidget(makineFormu());
  if (kayitMakine_) govdeDuzeni_->addWidget(kayitFormu());
  if (rapor_) govdeDuzeni_->addWidget(raporKarti());
  if (kiyas_) govdeDuzeni_->addWidget(kiyasKarti());
  // The optional gives three cases: not read yet shows the reading state, an empty list the
  // starting hint, and a filled one the grid of cards. The hint is left out while a form is open,
  // as the user has then already begun.
  if (!makineler_) govdeDuzeni_->addWidget(okumaDurumu());
  if (makineler_ && makineler_->isEmpty() && !formId_) {
    govdeDuzeni_->addWidget(
        demirbas::yazi(QStringLiteral("Henüz makine eklenmedi. \"+ Makine ekle\" ile başlayın; iş "
                                      "kolunuza göre hazır kalemler çıkar."),
                       ogeler::Rol::ikincil, QStringLiteral("font-size:13px;")));
    govdeDuzeni_->addWidget(new MakineVeriYeriNotu);
  }
  if (makineler_ && !makineler_->isEmpty()) {
    QList<QWidget *> kartlar;
    for (const Makine &mk : std::as_const(*makineler_)) kartlar << makineKarti(mk);
    govdeDuzeni_->addWidget(stok_ortak::izgara(kartlar, 2, 2, 12));
  }
  // Comes after the body is built because makineFormu() is what sets haplar_. The suggestions are
  // renewed at the same point, since a redraw often follows a change of the catalogue or the
  // machines.
  haplariCiz();
  oneriler_->setStringList(turOnerileri());
  // The old focus widget may have been destroyed with the body, so the pointer is first compared
  // with the two live inputs and used only when it is one of them.
  if (odak && (alan(QStringLiteral("tur")) == odak || alan(QStringLiteral("ad")) == odak)) odak->setFocus();
}
