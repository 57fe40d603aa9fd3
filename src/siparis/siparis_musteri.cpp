/*
 * Searches a business's stored customers and offers them in two places: a name field with a
 * suggestion panel, and a dialog for listing, adding, editing and deleting them. Both wait for a
 * pause in typing, run the same search in the background and replace their record list with the
 * answer. The dialog keeps its whole state in members and redraws from them after each change, so
 * an action sets the members first and calls `ciz` afterwards. A save or delete locks its buttons
 * until the answer arrives, and a success reads the list again.
 */
#include "siparis/siparis_musteri.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tiklanir.h"
#include "siparis/restoran_kasa_saat.h"
#include "siparis/siparis_arka.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"
#include "veri/isletme_kayitlari.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace siparis_musteri {

// The texts are taken by value because the coroutine still needs them after the caller has gone
// on. An answer that is not an array gives no matches, and elements that are not objects are
// skipped, so callers can treat each entry as a record.
QCoro::Task<QList<Json>> musteriAra(QString kod, QString q, int n) {
  QList<Json> sonuc;
  try {
    const Json cevap = co_await musteriler::ara(kod, q, n);
    if (cevap.is_array())
      for (const auto &e : cevap)
        if (e.is_object()) sonuc << e;
  } catch (...) {
    // A failed search gives no matches.
    sonuc.clear();
  }
  co_return sonuc;
}

// "+90 500 000 00 00" becomes "905000000000" and then "5000000000"; the same number written with a
// leading 0 ends up equal. A number such as "0212..." keeps its 0, because the prefix is cut only
// before a 5 and nine more digits.
QString rakam(const QString &telefon) {
  static const QRegularExpression rakamDisi(QStringLiteral("\\D"));
  static const QRegularExpression onEk(QStringLiteral("^(90|0)(?=5\\d{9}$)"));
  QString r = telefon;
  r.remove(rakamDisi);
  // "\D" with Unicode digits off keeps only 0-9; other scripts' digits go too.
  QString ascii;
  for (const QChar c : r)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ascii += c;
  // The ten digits are a lookahead and not part of the match, so the captured length is just the
  // prefix: 2 for "90", 1 for "0".
  const auto m = onEk.match(ascii);
  if (m.hasMatch()) ascii.remove(0, m.capturedLength());
  return ascii;
}

// Phones are compared by `rakam`, so spacing and the country prefix make no difference. Addresses
// are compared exactly apart from blanks at the ends: a change of case or an inner blank counts as
// different.
bool kayittanFarkli(const Json &kayit, const QString &telefon, const QString &adres) {
  const siparis_arka::MusteriOzeti k = siparis_arka::musteriOzeti(kayit);
  if (rakam(k.telefon) != rakam(telefon)) return true;
  return k.adresMetni.trimmed() != adres.trimmed();
}

}  // namespace siparis_musteri

MusteriAdKutusu::MusteriAdKutusu(QString kod, QString ipucu, std::function<void(const Json &)> secildi,
                                 std::function<void(const QString &)> degisti, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), secildi_(std::move(secildi)), degisti_(std::move(degisti)) {
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  alan_ = new QLineEdit(this);
  alan_->setPlaceholderText(ipucu);
  d->addWidget(alan_);
  liste_ = new QListWidget(this);
  // As a tooltip window the panel can reach beyond the edges of this widget and its parents, which
  // is why `goster` places it in global coordinates. Without focus of its own it leaves the
  // keyboard with the field.
  liste_->setWindowFlags(Qt::ToolTip);
  liste_->setFocusPolicy(Qt::NoFocus);
  liste_->setMaximumSize(340, 300);
  liste_->setWordWrap(false);
  ogeler::rol(liste_, ogeler::Rol::listeKutusu,
              QStringLiteral("QListWidget{border-radius:8px;}QListWidget::item{padding:8px 12px;}"));
  zamanlayici_ = new QTimer(this);
  // Single shot, and `yazildi` starts it again on each edit, so a search runs once per pause and
  // not once per key.
  zamanlayici_->setSingleShot(true);
  zamanlayici_->setInterval(200);
  connect(zamanlayici_, &QTimer::timeout, this, &MusteriAdKutusu::ara);
  // `textEdited` fires for the user's typing only; the `setText` in `oneriSec` therefore starts no
  // search and does not call `degisti_`.
  connect(alan_, &QLineEdit::textEdited, this, &MusteriAdKutusu::yazildi);
  connect(liste_, &QListWidget::itemClicked, this, [this](QListWidgetItem *o) { oneriSec(liste_->row(o)); });
  alan_->installEventFilter(this);
}

// The panel goes while this object's members still exist. Deleting it also takes it off the
// parent's child list, so QWidget's destructor does not delete it a second time.
MusteriAdKutusu::~MusteriAdKutusu() {
  delete liste_;
  liste_ = nullptr;
}

void MusteriAdKutusu::beklemeAyarla(int ms) { zamanlayici_->setInterval(ms); }

// The old suggestions are cleared at once, not when the next answer comes, so a row belonging to
// an earlier text cannot be chosen during the wait. Blank text also stops the timer, and no search
// follows.
void MusteriAdKutusu::yazildi(const QString &metin) {
  if (degisti_) degisti_(metin);
  okuyucu_->birak();  // an answer for an older text is dropped
  goster({});
  if (metin.trimmed().isEmpty()) {
    zamanlayici_->stop();
    return;
  }
  zamanlayici_->start();
}

void MusteriAdKutusu::ara() {
  const QString sorgu = alan_->text().trimmed();
  if (sorgu.isEmpty()) return;
  okuyucu_->baslat<QList<Json>>(siparis_musteri::musteriAra(kod_, sorgu, 5),
                                [this, sorgu](QList<Json> kayitlar) {
                                  // The host may have set the field's text while the search ran,
                                  // which does not pass through `yazildi`; an answer to a text no
                                  // longer in the field is ignored.
                                  if (alan_->text().trimmed() != sorgu) return;
                                  goster(kayitlar);
                                  Q_EMIT onerilerGeldi();
                                });
}

// `kayitlar_` and the panel's rows are filled together in the same order, since `oneriSec` uses
// the row number as the index into the records. An empty list clears both and hides the panel.
void MusteriAdKutusu::goster(const QList<Json> &kayitlar) {
  kayitlar_ = kayitlar;
  liste_->clear();
  if (kayitlar.isEmpty()) {
    liste_->hide();
    return;
  }
  for (const auto &kayit : kayitlar) {
    const siparis_arka::MusteriOzeti k = siparis_arka::musteriOzeti(kayit);
    QString satir = k.doluAd.value_or(QStringLiteral("Adsız"));
    const QString &tel = k.telefon;
    if (!tel.isEmpty()) satir += QStringLiteral("  ") + tel;
    if (k.bagli) satir += QStringLiteral(" · sistemde");
    const QString &adres = k.adresMetni;
    if (!adres.isEmpty()) satir += QLatin1Char('\n') + adres;
    const QString &notu = k.notu;
    if (!notu.isEmpty()) satir += QStringLiteral("\n📝 ") + notu;
    liste_->addItem(satir);
  }
  // While the box itself is hidden the rows are still filled but no panel appears, since it would
  // be a window without a visible field.
  if (isVisible()) {
    liste_->move(alan_->mapToGlobal(QPoint(0, alan_->height())));
    // The width follows the field between 240 and 340: a field of 180 gives 240, one of 500 gives
    // 340. The height takes the first row's hint for each row: 5 rows of 40 give 208, 5 of 70
    // would give 358 and stop at 300.
    liste_->resize(std::min(340, std::max(alan_->width(), 240)),
                   std::min(300, liste_->sizeHintForRow(0) * int(kayitlar.size()) + 8));
    liste_->show();
  }
}

// A row number outside the current records is ignored. `secildi_` is called last, when the field
// already holds the name and the panel is closed, so the host may change the field's text itself.
void MusteriAdKutusu::oneriSec(int sira) {
  if (sira < 0 || sira >= kayitlar_.size()) return;
  // A copy is needed: `goster({})` below replaces `kayitlar_`, and a reference into it would not
  // survive until `secildi_` is called.
  const Json kayit = kayitlar_.at(sira);
  alan_->setText(siparis_arka::musteriOzeti(kayit).adMetni);
  okuyucu_->birak();
  goster({});
  if (secildi_) secildi_(kayit);
}

bool MusteriAdKutusu::eventFilter(QObject *nesne, QEvent *olay) {
  if (nesne == alan_ && olay->type() == QEvent::FocusOut) {
    // Hiding waits 150 ms so that a click on a suggestion, which may take the focus from the
    // field, still reaches the list. The list is the timer's context object, so the call is
    // dropped if the list is deleted first.
    QTimer::singleShot(150, liste_, [l = QPointer<QListWidget>(liste_)] {
      if (l) l->hide();
    });
  }
  return QWidget::eventFilter(nesne, olay);
}

namespace siparis_musteri {

// The dialog gets the window around `baglam` as its parent, or none when `baglam` is null.
QCoro::Task<> musteriListesiAc(QWidget *baglam, QString kod) {
  auto *d = new detail::MusteriListesi(std::move(kod), baglam ? baglam->window() : nullptr);
  co_await bilesenler::diyalogBekle(d);
}

namespace detail {

namespace {

// One pointer shared by the dialogs, null until `saatAyarla` sets it. Each dialog picks its clock
// in the constructor, so a later change does not reach an open one.
CanliSaati *&musteriListesiSaati() {
  static CanliSaati *saat = nullptr;
  return saat;
}

// A customer row; a click opens the customer in the edit box.
class MusteriSatiri : public bilesenler::Tiklanir<QFrame> {
 public:
  MusteriSatiri(std::function<void()> tiklandi, QWidget *ust) : Tiklanir(std::move(tiklandi), ust) {
    setObjectName(QStringLiteral("musteriSatiri"));
  }
};

// The ignored width hint lets the layout make the label narrower than its text, so a long address
// or note does not widen the dialog. The tooltip carries the full text.
QLabel *musteriKesikEtiket(const QString &metin, QWidget *ust) {
  auto *l = new QLabel(ust);
  l->setTextFormat(Qt::PlainText);
  l->setToolTip(metin);
  l->setMinimumWidth(40);
  l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  l->setProperty("tamMetin", metin);
  l->setText(metin);
  return l;
}

}  // namespace

void MusteriListesi::saatAyarla(CanliSaati *saat) { musteriListesiSaati() = saat; }

// "Hata: MUSTERI: Telefon gerekli" becomes "Telefon gerekli". The dot also matches line breaks, so
// a marker on a later line is found too, and a text without the marker stays as it is. If nothing
// follows the marker the result is empty, and `kaydet` puts its own message there.
QString MusteriListesi::hataKirp(const QString &metin) {
  static const QRegularExpression kod(QStringLiteral("^.*?MUSTERI:\\s*"),
                                      QRegularExpression::DotMatchesEverythingOption);
  QString m = metin;
  m.remove(kod);
  return m;
}

// The order count and the last date appear only when there is at least one order, and the date
// only when the record has one.
QString MusteriListesi::ilkSatir(const Json &kayit) {
  const siparis_arka::MusteriOzeti k = siparis_arka::musteriOzeti(kayit);
  QString s = k.doluAd.value_or(QStringLiteral("Adsız"));
  const QString &tel = k.telefon;
  if (!tel.isEmpty()) s += QStringLiteral("  ") + tel;
  if (k.siparisSayisi > 0) {
    s += QStringLiteral("   ") + k.siparisSayisiMetni + QStringLiteral(" sipariş");
    if (const auto &son = k.son) {
      const auto z = QDateTime::fromMSecsSinceEpoch(*son).toLocalTime();
      s += QStringLiteral(" · son ") + z.toString(QStringLiteral("dd.MM.yyyy"));
    }
  }
  return s;
}

MusteriListesi::MusteriListesi(QString kod, QWidget *ust) : QDialog(ust), kod_(std::move(kod)) {
  saat_ = musteriListesiSaati() ? musteriListesiSaati() : &restoran_kasa_saati::qt();
  setObjectName(QStringLiteral("musteriListesi"));
  setWindowTitle(QStringLiteral("Müşteriler"));
  setMaximumSize(680, 760);
  // as tall as the form and the list, which grows it as it comes in (the
  // kit sizes a dialog to its content)
  setMinimumWidth(640);
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(20, 16, 20, 16);
  d->setSpacing(10);

  auto *ustSatir = new QHBoxLayout;
  auto *baslik = new QLabel(QStringLiteral("Müşteriler"), this);
  tema::stilVer(baslik, QStringLiteral("font-size:18pt;font-weight:700;"));
  ustSatir->addWidget(baslik);
  ustSatir->addStretch(1);
  yeni_ = new QPushButton(yazi_tipi::yedekli(QStringLiteral("＋ Yeni"), QStringLiteral("+ Yeni")), this);
  yeni_->setObjectName(QStringLiteral("yeni"));
  ogeler::rol(yeni_, ogeler::Rol::birincil,
              QStringLiteral("QPushButton{border-radius:8px;padding:6px 14px;font-weight:600;}"));
  connect(yeni_, &QPushButton::clicked, this, [this] { ac(std::nullopt); });
  ustSatir->addWidget(yeni_);
  auto *kapatDugmesi = new QPushButton(QStringLiteral("×"), this);
  kapatDugmesi->setObjectName(QStringLiteral("kapat"));
  kapatDugmesi->setToolTip(QStringLiteral("Kapat"));
  kapatDugmesi->setFlat(true);
  connect(kapatDugmesi, &QPushButton::clicked, this, &QDialog::reject);
  ustSatir->addWidget(kapatDugmesi);
  d->addLayout(ustSatir);

  arama_ = new QLineEdit(this);
  arama_->setObjectName(QStringLiteral("arama"));
  arama_->setPlaceholderText(QStringLiteral("Ad ya da telefon"));
  connect(arama_, &QLineEdit::textEdited, this, [this] { yazildi(); });
  d->addWidget(arama_);

  hataEtiketi_ = new QLabel(this);
  hataEtiketi_->setObjectName(QStringLiteral("hata"));
  hataEtiketi_->setWordWrap(true);
  ogeler::rol(hataEtiketi_, ogeler::Rol::hataKoyu);
  hataEtiketi_->hide();
  d->addWidget(hataEtiketi_);

  kutu_ = new QFrame(this);
  kutu_->setObjectName(QStringLiteral("duzenKutusu"));
  ogeler::rol(kutu_, ogeler::Rol::kalinMarkaCerceve,
              QStringLiteral("QFrame#duzenKutusu{border-radius:10px;}"));
  auto *k = new QVBoxLayout(kutu_);
  k->setContentsMargins(12, 12, 12, 12);
  auto alan = [this, k](const char *ad, const QString &ipucu) {
    auto *e = new QLineEdit(kutu_);
    e->setObjectName(QLatin1String(ad));
    e->setPlaceholderText(ipucu);
    k->addWidget(e);
    return e;
  };
  ad_ = alan("ad", QStringLiteral("Ad"));
  telefon_ = alan("telefon", QStringLiteral("Telefon"));
  // The hint only picks a suitable on-screen keyboard; it does not stop other characters from
  // being typed.
  telefon_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  adres_ = alan("adres", QStringLiteral("Adres"));
  not_ = new QPlainTextEdit(kutu_);
  not_->setObjectName(QStringLiteral("not"));
  not_->setPlaceholderText(QStringLiteral("Not (kasada görünür, ör. bol turşu istiyor)"));
  not_->setFixedHeight(not_->fontMetrics().lineSpacing() * 2 + 16);
  k->addWidget(not_);
  auto *dugmeler = new QHBoxLayout;
  kaydet_ = new QPushButton(QStringLiteral("Kaydet"), kutu_);
  kaydet_->setObjectName(QStringLiteral("kaydet"));
  ogeler::rol(kaydet_, ogeler::Rol::birincil,
              QStringLiteral("QPushButton{border-radius:8px;padding:6px 16px;font-weight:600;}"));
  connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
  vazgec_ = new QPushButton(QStringLiteral("Vazgeç"), kutu_);
  vazgec_->setObjectName(QStringLiteral("vazgec"));
  ogeler::rol(vazgec_, ogeler::Rol::sessiz,
              QStringLiteral("QPushButton{border-radius:8px;padding:6px 16px;}"));
  connect(vazgec_, &QPushButton::clicked, this, [this] { duzenKapat(); });
  sil_ = new QPushButton(QStringLiteral("Sil"), kutu_);
  sil_->setObjectName(QStringLiteral("sil"));
  ogeler::rol(sil_, ogeler::Rol::tehlikeCizgi,
              QStringLiteral("QPushButton{border-radius:8px;padding:6px 16px;}"));
  connect(sil_, &QPushButton::clicked, this, [this] { sil(); });
  dugmeler->addWidget(kaydet_);
  dugmeler->addWidget(vazgec_);
  dugmeler->addWidget(sil_);
  dugmeler->addStretch(1);
  k->addLayout(dugmeler);
  d->addWidget(kutu_);

  auto *kaydir = bilesenler::kaydirmaAlani(this);
  // Created without a parent because the scroll area takes ownership in `setWidget`. The layout is
  // set before that call, as Qt requires for the content to be shown.
  listeKutusu_ = new QWidget;
  satirlar_ = new QVBoxLayout(listeKutusu_);
  satirlar_->setContentsMargins(0, 0, 0, 0);
  satirlar_->setSpacing(0);
  kaydir->setWidget(listeKutusu_);
  d->addWidget(kaydir, 1);

  // The first `ciz` runs while `liste_` has no value and so shows the reading state; `oku` then
  // fetches the list for the empty search text.
  ciz();
  oku();
}

// A wait still running is cancelled, because the clock may outlive the dialog.
MusteriListesi::~MusteriListesi() {
  if (aramaIptal_) aramaIptal_();
}

void MusteriListesi::oku() {
  // Only the newest search's answer is shown.
  okuyucu_->baslat<QList<Json>>(musteriAra(kod_, arama_->text().trimmed(), 200),
                                [this](QList<Json> kayitlar) {
                                  liste_ = std::move(kayitlar);
                                  ciz();
                                  Q_EMIT listeGeldi();
                                });
}

// Each edit cancels the previous wait: edits at 0, 100 and 200 ms lead to one read, at 450 ms. The
// canceller is cleared when the wait ends, since there is nothing left to cancel.
void MusteriListesi::yazildi() {
  if (aramaIptal_) aramaIptal_();
  aramaIptal_ = saat_->sonra(aramaBeklemesi, [ben = QPointer<MusteriListesi>(this)] {
    if (!ben) return;
    ben->aramaIptal_ = nullptr;
    ben->oku();
  });
}

// `eskiTel_` decides what the form does: with the stored phone it edits that customer and offers
// Sil, without a value it adds a new one. An empty object stands in for the missing record, so the
// same lines fill or clear the fields.
void MusteriListesi::ac(const std::optional<Json> &kayit) {
  duzenAcik_ = true;
  const siparis_arka::MusteriOzeti k = siparis_arka::musteriOzeti(kayit ? *kayit : Json::object());
  eskiTel_.reset();
  if (kayit) eskiTel_ = k.telefon;
  ad_->setText(k.adMetni);
  telefon_->setText(k.telefon);
  adres_->setText(k.adresMetni);
  not_->setPlainText(k.notu);
  // `ciz` empties the rows, and the clicked row's callback owns the record that `kayit` refers to,
  // so `kayit` must not be read after this call.
  ciz();
  ad_->setFocus();
}

void MusteriListesi::duzenKapat() {
  duzenAcik_ = false;
  ciz();
}

void MusteriListesi::kaydet() {
  if (mesgul_) return;
  hata_.clear();
  Json istek = Json::object();
  istek["f"] = json::ss(kod_);
  // The phone as it was when the form opened goes along with the new one, so a changed phone can
  // still be matched to its old record. Null marks a new customer.
  istek["eski_tel"] = eskiTel_ ? Json(json::ss(*eskiTel_)) : Json(nullptr);
  istek["tel"] = json::ss(telefon_->text());
  istek["ad"] = json::ss(ad_->text());
  istek["adres"] = json::ss(adres_->text());
  istek["notu"] = json::ss(not_->toPlainText());
  // The flag is set before the write starts; until `yazimBitti` clears it, `kaydet` and `sil`
  // return at once, so a double click writes once.
  mesgul_ = true;
  ciz();
  yazici_->baslat(
      musteriler::kaydet(istek), [this] { yazimBitti({}); },
      [this](std::exception_ptr e) {
        const QString hata = hataKirp(paketler::hataMetni(e));
        yazimBitti(hata.isEmpty() ? QStringLiteral("Kaydedilemedi") : hata);
      });
}

void MusteriListesi::sil() {
  if (mesgul_ || !eskiTel_) return;
  hata_.clear();
  // The customer is deleted by the phone the form was opened with, not by what now stands in the
  // phone field.
  const QString tel = *eskiTel_;
  mesgul_ = true;
  ciz();
  yazici_->baslat(
      siparis_arka::musteriSil(kod_, tel), [this] { yazimBitti({}); },
      [this](std::exception_ptr e) {
        const QString hata = paketler::hataMetni(e);
        yazimBitti(hata.isEmpty() ? QStringLiteral("Silinemedi") : hata);
      });
}

// On an error `duzenAcik_` is left alone and the fields are not touched, so an open form keeps the
// typed text for another try.
void MusteriListesi::yazimBitti(const QString &hata) {
  mesgul_ = false;
  if (hata.isEmpty()) {
    duzenAcik_ = false;
    oku();
  }
  hata_ = hata;
  ciz();
}

// Rebuilds the rows from the members but leaves the form's input fields alone, so a list answer
// that arrives while someone is editing does not overwrite their text.
void MusteriListesi::ciz() {
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  kutu_->setVisible(duzenAcik_);
  sil_->setVisible(eskiTel_.has_value());
  kaydet_->setEnabled(!mesgul_);
  sil_->setEnabled(!mesgul_);

  bilesenler::duzeniBosalt(satirlar_);
  // No value means the first read has not answered yet; an empty list means it has and found
  // nobody. Only the second case shows the text about no customers.
  if (!liste_ || liste_->isEmpty()) {
    auto *d = new OkumaDurumu(nullptr, listeKutusu_);
    d->kenarlariAyarla(0, 12, 0, 12);
    if (liste_) d->bos(QStringLiteral("Kayıtlı müşteri yok."));
    satirlar_->addWidget(d);
  } else {
    for (int i = 0; i < liste_->size(); ++i) {
      const Json kayit = liste_->at(i);
      // The callback holds its own copy of the record, because the next answer replaces `liste_`.
      auto *r = new MusteriSatiri([this, kayit] { ac(kayit); }, listeKutusu_);
      ogeler::rol(r, ogeler::Rol::altCizgili);
      auto *rl = new QVBoxLayout(r);
      rl->setContentsMargins(4, 8, 4, 8);
      rl->setSpacing(2);
      auto *ilk = new QLabel(r);
      ilk->setObjectName(QStringLiteral("ilkSatir"));
      // Plain text keeps Qt from reading markup characters in a customer's name as formatting.
      ilk->setTextFormat(Qt::PlainText);
      ilk->setText(ilkSatir(kayit));
      rl->addWidget(ilk);
      const siparis_arka::MusteriOzeti k = siparis_arka::musteriOzeti(kayit);
      const QString &adres = k.adresMetni;
      if (!adres.isEmpty()) {
        auto *a = musteriKesikEtiket(adres, r);
        a->setObjectName(QStringLiteral("adresSatiri"));
        ogeler::rol(a, ogeler::Rol::orta, QStringLiteral("font-size:13pt;"));
        rl->addWidget(a);
      }
      const QString &notu = k.notu;
      if (!notu.isEmpty()) {
        auto *n = musteriKesikEtiket(QStringLiteral("📝 ") + notu, r);
        n->setObjectName(QStringLiteral("notSatiri"));
        ogeler::rol(n, ogeler::Rol::uyari, QStringLiteral("font-size:13pt;"));
        rl->addWidget(n);
      }
      satirlar_->addWidget(r);
    }
  }
  // `duzeniBosalt` cleared the layout, so the stretch is added on each redraw; it keeps a short
  // list at the top.
  satirlar_->addStretch(1);
}

}  // namespace detail
}  // namespace siparis_musteri
