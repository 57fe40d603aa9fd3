/*
 * Draws the loyalty settings and the coupons of a business in one box and carries the edits back
 * to the backend. Texts typed in the settings or in the coupon form live in plain members, and
 * they become numbers only when something is saved. Reads and saves are coroutines: they change
 * the members and then call ciz(), which replaces just the parts whose content changed. The
 * coupons go through a model that finds the changed stretch of the list, a delegate that measures
 * and paints six columns, and a list that turns presses on the painted links into callbacks. The
 * columns have to be measured before heights, link areas or painting are asked for.
 */
#include "isletme_ayar/isletme_ayar_para_sadakat.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextOption>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/kasa/kasa_sadakat.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/takvim_adlari.h"
#include "tema/tema.h"
#include "veri/urunler.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace ooo = isletme_ayar_odeme_ortak;
namespace sdk = isletme_ayar_sadakat;

namespace isletme_ayar_sadakat {

// Text that does not read as a number gives NaN, not 0, so each caller can choose its own
// fallback. "12,5" gives 12.5 and "1.000" gives 1, since the point is a decimal point here; an
// empty text gives NaN. Callers test with std::isfinite, which also catches a typed "inf".
double sayi(const QString &metin) {
  QString s = metin.trimmed();
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  bool tamam = false;
  const double d = s.toDouble(&tamam);
  return tamam ? d : std::nan("");
}

QString hata(std::exception_ptr e) { return kasa_sadakat::hata(std::move(e)); }

QString kuponKodu(const QString &yazilan) { return kasa_sadakat::kuponNormal(yazilan); }

// Joins the limits that are set and returns an empty text when there are none; _kuponSatiri() then
// shows a dash. The dates are dereferenced only after their optional was tested, so a coupon with
// one open end shows just the other end.
QString kosul(const isletme_ayar_arka::Kupon &kupon) {
  QStringList p;
  if (kupon.altSinir > 0) p << QStringLiteral("en az ") + para::tlYazi(kupon.altSinir);
  if (kupon.baslangic) p << ooo::kisaTarih(Json(*kupon.baslangic)) + QStringLiteral("'den");
  if (kupon.bitis) p << ooo::kisaTarih(Json(*kupon.bitis)) + QStringLiteral("'e kadar");
  if (!kupon.kisiSiniri.isEmpty()) p << QStringLiteral("kişi başı ") + kupon.kisiSiniri;
  return p.join(QStringLiteral(" · "));
}

// A use count of 3 with a total limit of 100 gives "3/100 ", without a limit "3 ". The trailing
// blank matters: paint() draws the total in parentheses directly after this text, and the blank is
// the only gap between them.
QString kullanim(const isletme_ayar_arka::Kupon &kupon) {
  QString s = kupon.kullanim;
  if (!kupon.toplamSiniri.isEmpty()) s += QLatin1Char('/') + kupon.toplamSiniri;
  return s + QLatin1Char(' ');
}

// Holds the count between 2 and 1000000000: an empty text or "1" gives 2, and 5000000000 gives
// 1000000000. The upper bound is applied while the value is still a qlonglong, so the cast to int
// cannot overflow.
int damgaSayisi(const QString &metin) {
  bool tamam = false;
  const qlonglong n = metin.trimmed().toLongLong(&tamam);
  if (!tamam || n < 2) return 2;
  return n > 1000000000 ? 1000000000 : int(n);
}

namespace {

// A missing, infinite or far too large moment becomes "no moment". The range test comes before the
// cast, because converting a double outside qint64 is undefined.
std::optional<QDateTime> _an(const std::optional<double> &ms) {
  if (!ms || !std::isfinite(*ms) || std::fabs(*ms) > 8.64e15) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(qint64(*ms), Qt::LocalTime);
}

// Blank and unreadable are kept apart: a blank field means no limit and gives no value, while
// unreadable text gives 0. "2,9" gives 2, as the fraction is cut off. The clamp keeps the cast to
// qint64 defined for a very long row of digits.
std::optional<qint64> _sinir(const QString &alan) {
  if (alan.trimmed().isEmpty()) return std::nullopt;
  const double d = sayi(alan);
  if (!std::isfinite(d)) return 0;
  return qint64(std::trunc(std::clamp(d, -9e15, 9e15)));
}

double _sayiSifir(const QString &alan) {
  const double d = sayi(alan);
  return std::isfinite(d) ? d : 0.0;
}

}  // namespace

// Fills the form from the coupon's text fields rather than its numbers, so that the fields open
// with texts that can be edited as they are. A moment that _an() refuses opens as an unset one,
// and saving the form then sends it unset.
KuponFormu KuponFormu::kupondan(const isletme_ayar_arka::Kupon &kupon) {
  KuponFormu f;
  f.id = kupon.id;
  f.kod = kupon.kod;
  f.tur = kupon.tur;
  f.deger = kupon.deger;
  f.altSinir = kupon.altSinirMetni;
  f.toplam = kupon.toplamMetni;
  f.kisi = kupon.kisiMetni;
  f.baslangic = _an(kupon.baslangic);
  f.bitis = _an(kupon.bitis);
  f.kanallar = kupon.kanallar;
  f.aktif = kupon.aktif;
  return f;
}

// The one place where the form's texts become numbers. It refuses nothing: an unreadable discount
// or lower limit is sent as 0, and the two use limits follow _sinir(). The id travels along
// unchanged from kupondan().
isletme_ayar_arka::KuponYazimi KuponFormu::yazim() const {
  isletme_ayar_arka::KuponYazimi y;
  y.id = id;
  y.kod = kod;
  y.tur = tur;
  y.deger = _sayiSifir(deger);
  y.altSinir = altSinir.trimmed().isEmpty() ? 0.0 : _sayiSifir(altSinir);
  y.baslangic = baslangic;
  y.bitis = bitis;
  y.toplamSinir = _sinir(toplam);
  y.kisiSinir = _sinir(kisi);
  y.kanallar = kanallar;
  y.aktif = aktif;
  return y;
}

}  // namespace isletme_ayar_sadakat

namespace {

// The first text of a pair is the key kept in a coupon's channel list, the second the name shown
// for it. The form's ticks and the table's channel column both read this list, so a channel added
// here appears in both, and the order here is the order of the ticks.
const QList<std::pair<QString, QString>> &_sadakatKanallari() {
  static const QList<std::pair<QString, QString>> k{{QStringLiteral("site"), QStringLiteral("Site")},
                                                    {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")},
                                                    {QStringLiteral("kasa"), QStringLiteral("Kasa")}};
  return k;
}

QLabel *_sadakatYazi(const QString &metin, QWidget *ust, const QString &stil = {}, const QString &ad = {}) {
  auto *l = new QLabel(metin, ust);
  // Plain text keeps a label from reading "<" or "&" in a coupon, a message or a product name as
  // markup, which QLabel would otherwise do when it guesses the format.
  l->setTextFormat(Qt::PlainText);
  if (!ad.isEmpty()) l->setObjectName(ad);
  if (!stil.isEmpty()) renk::stilVer(l, stil);
  return l;
}
QLabel *_sadakatYazi(const QString &metin, QWidget *ust, ayar_ortak::YaziRolu rol, const QString &olcu,
                     const QString &ad = {}) {
  QLabel *l = _sadakatYazi(metin, ust, QString(), ad);
  ogeler::rol(l, rol.rol, olcu);
  return l;
}

// The figures under the settings.
QString _istatistik(const isletme_ayar_arka::SadakatYonetimi &v) {
  return v.musteri + QStringLiteral(" müşteri · bekleyen hediye ") + v.bekleyenHediye +
         QStringLiteral(" · bekleyen puan ") + ooo::trSayi(v.bekleyenPuan);
}

// A sideways scroll area as high as its content (and its scroll bar).
class SadakatYatayKaydirma : public QScrollArea {
 public:
  // The content is stretched to the viewport's width but not squeezed below its own minimum; from
  // there on the sideways bar appears. The fixed vertical policy makes the layout take the height
  // of sizeHint() as it is, so the area needs no vertical scrolling of its own.
  explicit SadakatYatayKaydirma(QWidget *ic, QWidget *ust) : QScrollArea(ust) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(ic);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  // Room for the scroll bar is added only when the content cannot shrink into the viewport. With
  // the coupon list's minimum of 640, a viewport of 500 adds the bar's height and one of 800 adds
  // nothing; without the addition the bar would cover the last line.
  QSize sizeHint() const override {
    const int h = widget() ? widget()->sizeHint().height() : 0;
    const int cubuk = widget() && widget()->minimumSizeHint().width() > viewport()->width()
                          ? horizontalScrollBar()->sizeHint().height()
                          : 0;
    return {QScrollArea::sizeHint().width(), h + cubuk};
  }
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
  // Whether the bar is needed depends on the width, so a resize can change the wanted height.
  // updateGeometry() makes the parent layout ask sizeHint() again; otherwise the old height would
  // stay.
  void resizeEvent(QResizeEvent *o) override {
    QScrollArea::resizeEvent(o);
    updateGeometry();
  }
};

}  // namespace

// Builds the frame and six lasting places once; ciz() later only swaps the parts inside them. The
// order of the yer() calls is the order on screen from top to bottom, whatever order the parts
// arrive in.
SadakatKuponKutusu::SadakatKuponKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("SadakatKuponKutusu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *cerceve = new QFrame(this);
  cerceve->setObjectName(QStringLiteral("sadakatCerceve"));
  ogeler::rol(cerceve, ogeler::Rol::seciliKalem,
              QStringLiteral("QFrame#sadakatCerceve{border-radius:16px;}"));
  auto *cy = new QVBoxLayout(cerceve);
  cy->setContentsMargins(2, 2, 2, 2);
  cy->setSpacing(0);
  auto *bant = new QLabel(QStringLiteral("Sadakat ve kupon"), cerceve);
  bant->setObjectName(QStringLiteral("sadakatBandi"));
  ogeler::rol(bant, ogeler::Rol::rozet,
              QStringLiteral("QLabel#sadakatBandi{font-weight:bold;font-size:15pt;padding:10px 16px;"
                             "border-top-left-radius:14px;border-top-right-radius:14px;}"));
  cy->addWidget(bant);
  govde_ = new QWidget(cerceve);
  auto *gy = new QVBoxLayout(govde_);
  gy->setContentsMargins(16, 16, 16, 16);
  gy->setSpacing(0);
  // A place per part, with the room it keeps above and below its part.
  const auto yer = [this, gy](int ust, int alt) {
    // A place starts hidden, so its margins take no room while it is empty. _yerlestir() shows it
    // when it receives a part and hides it again when its layout holds nothing.
    auto *w = new QWidget(govde_);
    auto *wy = new QVBoxLayout(w);
    wy->setContentsMargins(0, ust, 0, alt);
    wy->setSpacing(0);
    w->hide();
    gy->addWidget(w);
    return w;
  };
  durumYeri_ = yer(0, 0);
  ayarYeri_ = yer(0, 0);
  basYeri_ = yer(12, 8);
  formYeri_ = yer(0, 8);
  kuponYeri_ = yer(0, 0);
  hataYeri_ = yer(8, 0);
  cy->addWidget(govde_);
  dis->addWidget(cerceve);
  // Model and delegate belong to the box, not to the table, so they survive when the table is
  // removed for an empty coupon list and built again later. They must exist before the reads
  // start, as okunanAyarla() and ciz() use the model without a null test.
  kuponModeli_ = new KuponModeli(this);
  kuponCizici_ = new KuponCizici(this);
  // The first drawing has no data yet and shows the loading state. The two reads after it run
  // independently; if the products arrive first, their ciz() still shows only the state of the
  // main read.
  ciz();
  _oku();
  _urunleriOku();
}

// The box can be destroyed while the answer is on its way, so `ben` is tested after the await and
// before a member is touched, on the failing path too. A failure after an earlier good read leaves
// that data on screen, and ciz() puts the message below it.
QCoro::Task<> SadakatKuponKutusu::_oku() {
  QPointer<SadakatKuponKutusu> ben(this);
  std::optional<isletme_ayar_arka::SadakatYonetimi> c;
  try {
    c = co_await isletme_ayar_arka::sadakatYonetimi(kod_);
  } catch (...) {
    const QString m = sdk::hata(std::current_exception());
    if (!ben) co_return;
    hata_ = m;
    ciz();
    co_return;
  }
  if (!ben || !c) co_return;
  okunanAyarla(std::move(*c));
}

// Takes a finished read into the box. The settings' edit values are overwritten, so text typed
// since the last save gives way to what was read, while an open coupon form is left alone. The
// copies and the model's update must come before the move into veri_, which empties `okunan`.
void SadakatKuponKutusu::okunanAyarla(isletme_ayar_arka::SadakatYonetimi okunan) {
  // Only the coupons that changed reach the table; an unchanged read leaves it as it is.
  if (kuponModeli_->degistir(okunan.kuponlar) && liste_) liste_->yenile();
  tur_ = okunan.tur;
  hediyeTuru_ = okunan.hediyeTuru;
  hediyeUrun_ = okunan.hediyeUrun;
  damga_ = okunan.damga;
  hediyeTutar_ = okunan.hediyeTutar;
  puan_ = okunan.puan;
  veri_ = std::move(okunan);
  ciz();
}

// When the products arrive, ciz() builds the settings again, because the product list is part of
// _ayarKaynagi(). That is how a gift product that was read earlier gets selected in the choice. An
// answer without a value changes nothing on screen.
QCoro::Task<> SadakatKuponKutusu::_urunleriOku() {
  QPointer<SadakatKuponKutusu> ben(this);
  // Without the catalogue the gift choice offers only "Ürün seçin".
  std::optional<QList<std::pair<QString, qint64>>> l = co_await isletme_ayar_arka::sadakatUrunleri(kod_);
  if (!ben || !l) co_return;
  urunler_ = std::move(*l);
  ciz();
}

QCoro::Task<> SadakatKuponKutusu::_ayarKaydet() {
  // A wrong number sends nothing; its message stands under the row.
  if (denetim_ && !denetim_->denetle()) co_return;
  QPointer<SadakatKuponKutusu> ben(this);
  // The last note and error go before the request starts, so neither can be taken for the outcome
  // of this save. The values are then copied into a local that lives in the coroutine, and typing
  // during the save does not change what is being sent.
  mesaj_.clear();
  hata_.clear();
  ciz();
  isletme_ayar_arka::SadakatAyari a;
  a.tur = tur_;
  a.damgaSayisi = sdk::damgaSayisi(damga_);
  a.hediyeTuru = hediyeTuru_;
  a.hediyeUrun = hediyeUrun_;
  const double tutar = sdk::sayi(hediyeTutar_);
  a.hediyeTutar = std::isfinite(tutar) ? tutar : 0.0;
  const double puan = sdk::sayi(puan_);
  a.puanYuzde = std::isfinite(puan) ? puan : 0.0;
  // The error is carried out of the catch block as a text, so the test that the box still exists
  // stands once for both outcomes, before the first member is written.
  std::optional<QString> hata;
  try {
    co_await isletme_ayar_arka::sadakatAyariKaydet(kod_, a);
  } catch (...) {
    hata = sdk::hata(std::current_exception());
  }
  if (!ben) co_return;
  if (hata) {
    hata_ = *hata;
    ciz();
    co_return;
  }
  mesaj_ = QStringLiteral("Kaydedildi.");
  ciz();
  // Reading again brings the figures and values as the backend now holds them. okunanAyarla() does
  // not touch mesaj_, so the "Kaydedildi." note stays visible through that read.
  co_await _oku();
}

// The form stays open with its typed texts when the save fails, so nothing has to be typed again;
// it is closed only after success. The drawing before the second read takes the form away at once
// instead of leaving it up until the new list arrives.
QCoro::Task<> SadakatKuponKutusu::_kuponKaydet() {
  if (!form_) co_return;
  QPointer<SadakatKuponKutusu> ben(this);
  hata_.clear();
  ciz();
  std::optional<QString> hata;
  try {
    co_await isletme_ayar_arka::kuponKaydet(kod_, form_->yazim());
  } catch (...) {
    hata = sdk::hata(std::current_exception());
  }
  if (!ben) co_return;
  if (hata) {
    hata_ = *hata;
    ciz();
    co_return;
  }
  form_.reset();
  ciz();
  co_await _oku();
}

// The coupon is taken by value because the coroutine outlives the callback that starts it; `kod`
// refers to the copy held in the coroutine. Deleting and closing use the same backend call, and
// only the question differs, by whether the coupon has been used.
QCoro::Task<> SadakatKuponKutusu::_kuponSil(isletme_ayar_arka::Kupon kupon) {
  QPointer<SadakatKuponKutusu> ben(this);
  const QString &kod = kupon.kod;
  const QString soru = kupon.kullanildi
                           ? kod + QStringLiteral(" kullanıldığı için silinmez, kapatılır. Kapatılsın mı?")
                           : kod + QStringLiteral(" silinsin mi?");
  const bool evet = co_await ooo::onayla(this, soru);
  if (!ben || !evet) co_return;
  try {
    co_await isletme_ayar_arka::kuponSil(kod_, kupon.id);
  } catch (...) {
    const QString m = sdk::hata(std::current_exception());
    if (!ben) co_return;
    hata_ = m;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  co_await _oku();
}

// Asks for a day and then for a time in two dialogs. Cancelling the day changes nothing. After
// each wait both the box and the form are tested, since the form can be closed while a dialog is
// open. The chosen moment goes to the start or to the end, as `baslangic` says.
QCoro::Task<> SadakatKuponKutusu::_anSec(bool baslangic) {
  QPointer<SadakatKuponKutusu> ben(this);
  if (!form_) co_return;
  const std::optional<QDateTime> simdiki = baslangic ? form_->baslangic : form_->bitis;
  const QDateTime ilk = simdiki.value_or(QDateTime::currentDateTime());
  auto *d = new QDialog(this);
  d->setObjectName(QStringLiteral("tarihSecici"));
  auto *y = new QVBoxLayout(d);
  auto *takvim = new QCalendarWidget(d);
  takvim_adlari::turkce(takvim);
  takvim->setDateRange(QDate(2020, 1, 1), QDate(2100, 1, 1));
  takvim->setSelectedDate(ilk.date());
  y->addWidget(takvim);
  auto *dd = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
  y->addWidget(dd);
  connect(dd, &QDialogButtonBox::accepted, d, &QDialog::accept);
  connect(dd, &QDialogButtonBox::rejected, d, &QDialog::reject);
  // The calendar belongs to the dialog, which may be gone once the wait ends; the guarded pointer
  // makes reading the chosen day depend on the calendar still being there. The time field below
  // gets the same guard.
  QPointer<QCalendarWidget> pt(takvim);
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  if (!ben || !form_ || sonuc != QDialog::Accepted || !pt) co_return;
  const QDate gun = pt->selectedDate();
  auto *s = new QDialog(this);
  s->setObjectName(QStringLiteral("saatSecici"));
  auto *sy = new QVBoxLayout(s);
  auto *saat = new QTimeEdit(QTime(ilk.time().hour(), ilk.time().minute()), s);
  saat->setDisplayFormat(QStringLiteral("HH:mm"));
  sy->addWidget(saat);
  auto *sd = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, s);
  sy->addWidget(sd);
  connect(sd, &QDialogButtonBox::accepted, s, &QDialog::accept);
  connect(sd, &QDialogButtonBox::rejected, s, &QDialog::reject);
  QPointer<QTimeEdit> ps(saat);
  const int saatSonuc = co_await bilesenler::diyalogBekle(s);
  if (!ben || !form_) co_return;
  // Cancelling the time keeps the chosen day and sets midnight: a moment of 14:30 whose time
  // dialog is cancelled becomes 00:00 of the picked day, not 14:30.
  const QTime zaman = saatSonuc == QDialog::Accepted && ps ? ps->time() : QTime(0, 0);
  const QDateTime an(gun, zaman, Qt::LocalTime);
  if (baslangic)
    form_->baslangic = an;
  else
    form_->bitis = an;
  // The button shows the moment as text fixed when the form was built, so the form must be built
  // again. Raising the number is what tells ciz() so; the typed texts survive because they are
  // kept in form_.
  ++formNesli_;
  ciz();
}

// Replaces whatever form was open, its unsaved texts included. The new number forces a rebuild
// even when a form is already on screen, which would otherwise keep showing the previous coupon.
void SadakatKuponKutusu::_formAc(sdk::KuponFormu f) {
  form_ = std::move(f);
  ++formNesli_;
  ciz();
}

// Everything the settings part is built from, for comparing with what was last drawn. A new value
// shown in that part has to be added here, or a change of it will not redraw the part. The values
// are given by position, so their order must match the members of AyarKaynagi.
SadakatKuponKutusu::AyarKaynagi SadakatKuponKutusu::_ayarKaynagi() const {
  return {tur_, hediyeTuru_, damga_, hediyeTutar_, puan_, hediyeUrun_, urunler_};
}

// Swaps the part in one place for another, or removes it when `yeni` is null. The new part is
// already built when this is called, so for a moment both exist with the same object names.
// `parca` is the member that remembers the part, and it is updated here.
void SadakatKuponKutusu::_yerlestir(QWidget *yer, QPointer<QWidget> &parca, QWidget *yeni) {
  // The names from the focused field up to the part: the same field of the
  // new part takes the focus (hiding a focused field would hand it to the
  // next one, and the page would scroll to that).
  QStringList odakYolu;
  if (parca) {
    QWidget *eski = parca;
    QWidget *odak = QApplication::focusWidget();
    if (odak && eski->isAncestorOf(odak)) {
      // Names are put in front while climbing, so the path runs from the outside in, and the old
      // part itself is left out. With the focus on the product choice inside its unnamed row, the
      // path is just "hediyeUrun".
      for (QWidget *w = odak; w && w != eski; w = w->parentWidget())
        if (!w->objectName().isEmpty()) odakYolu.prepend(w->objectName());
      odak->clearFocus();
    }
    // Out of sight and no longer found by name while it waits for its deletion.
    eski->hide();
    eski->setObjectName(QString());
    for (auto *ic : eski->findChildren<QWidget *>()) ic->setObjectName(QString());
    yer->layout()->removeWidget(eski);
    // Deleted later, not now, because the swap can run inside a signal of a widget in this very
    // part, such as a press on one of the kind buttons.
    eski->deleteLater();
  }
  parca = yeni;
  if (yeni) yer->layout()->addWidget(yeni);
  // Counts the layout's content instead of testing `yeni`, because the coupon place is shared by
  // the "Kupon yok." note and the table: removing one must not hide the other.
  yer->setVisible(yer->layout()->count() > 0);
  if (!yeni || odakYolu.isEmpty()) return;
  QWidget *w = yeni;
  // Follows the names one level at a time. If one is missing in the new part, as when another kind
  // has other fields, the search ends with null and no field takes the focus.
  for (const QString &ad : odakYolu)
    if (w) w = w->findChild<QWidget *>(ad);
  if (w && w->focusPolicy() != Qt::NoFocus) w->setFocus();
}

// Brings the screen in line with the members and can be called after every change. Each block
// compares what should be shown with the part that is there and leaves a matching part alone,
// which keeps focus, cursor and scroll position.
void SadakatKuponKutusu::ciz() {
  // Until a first read succeeds only the state part is shown. It is reused between calls, so going
  // from loading to an error and back changes its content and not the widget. Once there is data
  // this branch is not entered, and later errors go to the error place at the bottom.
  if (!veri_) {
    auto *d = qobject_cast<OkumaDurumu *>(durum_.data());
    if (!d) {
      d = new OkumaDurumu(nullptr, durumYeri_);
      d->setObjectName(QStringLiteral("sadakatOkuma"));
      d->kenarlariAyarla(0, 0, 0, 0);
      d->rolleriAyarla(ogeler::Rol::ikincil, ogeler::Rol::hata);
      d->yenidenDenemeAyarla([this] {
        // Without clearing the message, a drawing made while the repeated read is still running
        // would show the old error again instead of the loading state.
        hata_.clear();
        bilesenler::arkada(_oku(), this);
      });
      _yerlestir(durumYeri_, durum_, d);
    }
    if (hata_.isEmpty())
      d->yukleniyor();
    else
      d->hata(hata_);
    return;
  }
  if (durum_) _yerlestir(durumYeri_, durum_, nullptr);

  // The settings are built again only when what they show changed; the
  // save's note and the figures change in their places.
  const AyarKaynagi a = _ayarKaynagi();
  // This must come before the note and the figures are written: _ayarBolumu() creates both labels
  // anew and empty, and the lines below fill them.
  if (!ayar_ || !(a == ayarCizilen_)) {
    _yerlestir(ayarYeri_, ayar_, _ayarBolumu(ayarYeri_));
    ayarCizilen_ = a;
  }
  if (mesajYazisi_) {
    mesajYazisi_->setText(mesaj_);
    // The label carries its name only while it has a message, so a search for "mesaj" finds
    // nothing when there is no note to show.
    mesajYazisi_->setObjectName(mesaj_.isEmpty() ? QString() : QStringLiteral("mesaj"));
    mesajYazisi_->setVisible(!mesaj_.isEmpty());
  }
  if (istatistikYazisi_) istatistikYazisi_->setText(_istatistik(*veri_));

  if (!bas_) _yerlestir(basYeri_, bas_, _kuponBasi(basYeri_));

  // The form is rebuilt when its number differs from the one last drawn. Typing changes form_
  // without raising the number, so the field under the cursor is not replaced while someone writes
  // in it.
  if (!form_) {
    if (formParcasi_) _yerlestir(formYeri_, formParcasi_, nullptr);
  } else if (!formParcasi_ || formCizilen_ != formNesli_) {
    _yerlestir(formYeri_, formParcasi_, _kuponFormu(formYeri_));
    formCizilen_ = formNesli_;
  }

  // The note appears only with no coupons and no open form, as a form for the first coupon makes
  // it pointless. The table depends on the coupons alone and stays while a form is open above it.
  const bool bos = kuponModeli_->kuponSayisi() == 0;
  if (!bos || form_) {
    if (kuponYok_) _yerlestir(kuponYeri_, kuponYok_, nullptr);
  } else if (!kuponYok_) {
    _yerlestir(kuponYeri_, kuponYok_,
               _sadakatYazi(QStringLiteral("Kupon yok."), kuponYeri_, ogeler::Rol::ikincil, {},
                            QStringLiteral("kuponYok")));
  }
  // The table stays from drawing to drawing; its model tells it what changed.
  if (bos) {
    if (tablo_) _yerlestir(kuponYeri_, tablo_, nullptr);
  } else if (!tablo_) {
    _yerlestir(kuponYeri_, tablo_, _kuponTablosu(kuponYeri_));
  }

  if (hata_.isEmpty()) {
    if (hataParcasi_) _yerlestir(hataYeri_, hataParcasi_, nullptr);
  } else if (auto *h = qobject_cast<QLabel *>(hataParcasi_.data())) {
    h->setText(hata_);
  } else {
    auto *y = _sadakatYazi(hata_, hataYeri_, ogeler::Rol::hata, {}, QStringLiteral("hata"));
    y->setWordWrap(true);
    _yerlestir(hataYeri_, hataParcasi_, y);
  }
}

QWidget *SadakatKuponKutusu::_kuponBasi(QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(12);
  y->addWidget(ayar_ortak::cizgi(w));
  auto *satir = new QWidget(w);
  auto *sy = new QHBoxLayout(satir);
  sy->setContentsMargins(0, 0, 0, 0);
  sy->addWidget(_sadakatYazi(QStringLiteral("Kuponlar"), satir, QStringLiteral("font-weight:500;")), 1);
  QPointer<SadakatKuponKutusu> ben(this);
  auto *yeni = ooo::cerceveliDugme(
      QStringLiteral("+ Kupon"),
      [ben] {
        // Opening the form directly is fine here: the heading with this button is built once and
        // is not part of what the drawing replaces, so the pressed button stays.
        if (ben) ben->_formAc(sdk::KuponFormu{});
      },
      ogeler::Rol::saydamMarkaCizgili, true, satir);
  yeni->setObjectName(QStringLiteral("yeniKupon"));
  sy->addWidget(yeni);
  y->addWidget(satir);
  return w;
}

// Builds the settings for the kind now chosen; the row of fields differs by kind, and "kapali" has
// none. The fields write straight into the box's members, from which _ayarKaydet() collects them.
// The members for the checker, the note and the figures are pointed at this new part.
QWidget *SadakatKuponKutusu::_ayarBolumu(QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("ayarBolumu"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  auto *not_ = _sadakatYazi(
      QStringLiteral(
          "Telefonla tanınan müşteriye sipariş başına damga ya da puan. Sipariş girerken, kasada ve "
          "sitede telefon yazılınca görünür; indirimi sunucu hesaplar, iptalde geri alınır."),
      w, ogeler::Rol::ikincil, {});
  not_->setWordWrap(true);
  y->addWidget(not_);
  QPointer<SadakatKuponKutusu> ben(this);

  // The kind switch.
  auto *secim = new QFrame(w);
  secim->setObjectName(QStringLiteral("turSecimi"));
  ogeler::rol(secim, ogeler::Rol::inceCerceve, QStringLiteral("QFrame#turSecimi{border-radius:8px;}"));
  auto *sy = new QHBoxLayout(secim);
  sy->setContentsMargins(1, 1, 1, 1);
  sy->setSpacing(0);
  const QList<std::pair<QString, QString>> turler{{QStringLiteral("kapali"), QStringLiteral("Kapalı")},
                                                  {QStringLiteral("damga"), QStringLiteral("Damga kartı")},
                                                  {QStringLiteral("puan"), QStringLiteral("Puan")}};
  for (const auto &[anahtar, ad] : turler) {
    auto *b = new QPushButton(ad, secim);
    b->setObjectName(QStringLiteral("tur:") + anahtar);
    b->setCheckable(true);
    // A press on the chosen kind keeps it chosen (the part is not built again for it).
    b->setAutoExclusive(true);
    b->setChecked(tur_ == anahtar);
    b->setCursor(Qt::PointingHandCursor);
    ogeler::rol(b, ogeler::Rol::secmeliCip,
                QStringLiteral("QPushButton{border-radius:7px;padding:6px 14px;}"));
    connect(b, &QPushButton::clicked, this, [ben, k = anahtar] {
      if (!ben) return;
      ben->tur_ = k;
      ben->ciz();
    });
    sy->addWidget(b);
  }
  auto *secimSatiri = new QHBoxLayout;
  secimSatiri->addWidget(secim);
  secimSatiri->addStretch();
  y->addLayout(secimSatiri);

  // Makes a small number field bound to one member of the box, given as `hedef`. Recording the
  // drawn state on each keystroke makes the next ciz() find nothing changed, so it does not build
  // the field again under the cursor.
  auto kutucuk = [ben](QWidget *ust, const QString &ad, const QString &deger, int en, QString *hedef) {
    ooo::AyarKutusu::Ayar a;
    a.en = en;
    a.sayisal = true;
    // The field shows what is typed: the drawn state follows it.
    a.degisti = [ben, hedef](const QString &m) {
      // `hedef` points into the box itself, so it may be written only after the box is known to be
      // alive.
      if (!ben) return;
      *hedef = m;
      ben->ayarCizilen_ = ben->_ayarKaynagi();
    };
    auto *k = new ooo::AyarKutusu(a, ust);
    k->setObjectName(ad);
    k->metinAyarla(deger);
    return k;
  };

  // The numbers are checked as they are typed; their messages lie under
  // the row, which is too narrow for a sentence beside a field.
  denetim_ = new AlanDenetimi(w);
  // Registers the field's line with the checker of this build and hands the field back, so a call
  // can wrap its creation. As each build has its own checker, _ayarKaydet() judges only the fields
  // of the kind on screen, not those of a kind chosen before.
  const auto denetle = [this](ooo::AyarKutusu *k, alan_denetimi::Kural kural) {
    if (k && k->satirAlani()) denetim_->ekle(k->satirAlani(), std::move(kural), false);
    return k;
  };
  QList<QLineEdit *> denetlenenler;
  if (tur_ == QLatin1String("damga")) {
    auto *satir = new QWidget(w);
    auto *ay = new ogeler::AkisDuzeni(satir, 8);
    ay->setContentsMargins(0, 0, 0, 0);
    auto *damga =
        denetle(kutucuk(satir, QStringLiteral("damgaSayisi"), damga_, 64, &damga_), [](const QString &t) {
          // A fraction is dropped when it is saved; anything
          // else out of a whole count's bounds is named.
          if (alan_denetimi::miktar(t, true, alan_denetimi::kEnFazlaAdet, 2).gecerli()) return QString();
          return alan_denetimi::adet(t, true, alan_denetimi::kEnFazlaAdet, 2).hata;
        });
    denetlenenler << damga->satirAlani();
    ay->addWidget(damga);
    ay->addWidget(_sadakatYazi(QStringLiteral("siparişte 1"), satir));
    auto *hediye = new QComboBox(satir);
    hediye->setObjectName(QStringLiteral("hediyeTuru"));
    hediye->addItem(QStringLiteral("hediye ürün"), QStringLiteral("urun"));
    hediye->addItem(QStringLiteral("TL indirim"), QStringLiteral("indirim"));
    // findData() gives -1 for a kind the list does not know; the first entry is shown then. The
    // branch below agrees with it: everything except "indirim" gets the product choice.
    hediye->setCurrentIndex(std::max(0, hediye->findData(hediyeTuru_)));
    connect(hediye, &QComboBox::activated, this, [ben, hediye](int i) {
      if (!ben) return;
      const QString v = hediye->itemData(i).toString();
      if (v.isEmpty()) return;
      ben->hediyeTuru_ = v;
      // The drawing replaces the part that holds this combo box, so it waits until the box has
      // finished handling its own signal. The second test of `ben` covers the time in between.
      QMetaObject::invokeMethod(
          ben,
          [ben] {
            if (ben) ben->ciz();
          },
          Qt::QueuedConnection);
    });
    ay->addWidget(hediye);
    if (hediyeTuru_ == QLatin1String("indirim")) {
      auto *tutar = denetle(kutucuk(satir, QStringLiteral("hediyeTutar"), hediyeTutar_, 80, &hediyeTutar_),
                            alan_denetimi::tutarKurali(false));
      denetlenenler << tutar->satirAlani();
      ay->addWidget(tutar);
      ay->addWidget(_sadakatYazi(QStringLiteral(" TL"), satir));
    } else {
      auto *urun = new QComboBox(satir);
      urun->setObjectName(QStringLiteral("hediyeUrun"));
      // As wide as 24 letters: sized to its contents the choice would
      // measure every product name of the catalogue (thousands) whenever it
      // is laid out for the first time.
      urun->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      urun->setMinimumContentsLength(24);
      urun->addItem(QStringLiteral("Ürün seçin"), QVariant());
      // Stays 0, "Ürün seçin", when the stored product is not in the list or the products have not
      // arrived. hediyeUrun_ keeps its id in that case, so saving still sends it. The third
      // product is added as the fourth entry and gets index 3.
      int secili = 0;
      for (const auto &[ad, id] : urunler_) {
        urun->addItem(ad, QVariant::fromValue(id));
        if (hediyeUrun_ && *hediyeUrun_ == id) secili = urun->count() - 1;
      }
      urun->setCurrentIndex(secili);
      // `activated` comes from the user's choice and not from setCurrentIndex(), so building the
      // part does not write the member. The first entry carries an invalid value, which turns into
      // "no product".
      connect(urun, &QComboBox::activated, this, [ben, urun](int i) {
        if (!ben) return;
        const QVariant v = urun->itemData(i);
        ben->hediyeUrun_ = v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
        ben->ayarCizilen_ = ben->_ayarKaynagi();
      });
      ay->addWidget(urun);
    }
    y->addWidget(satir);
  } else if (tur_ == QLatin1String("puan")) {
    auto *satir = new QWidget(w);
    auto *ay = new ogeler::AkisDuzeni(satir, 4);
    ay->setContentsMargins(0, 0, 0, 0);
    ay->addWidget(_sadakatYazi(QStringLiteral("Harcamanın %"), satir));
    auto *puan = denetle(kutucuk(satir, QStringLiteral("puanYuzde"), puan_, 64, &puan_),
                         alan_denetimi::miktarKurali(false, 100));
    denetlenenler << puan->satirAlani();
    ay->addWidget(puan);
    ay->addWidget(
        _sadakatYazi(QStringLiteral("'i puan olur; 1 puan = 1 TL (teslimat ve ek ücret hariç)."), satir));
    y->addWidget(satir);
  }

  // One message label per checked field, in the order of the fields in the row, added after the
  // row so that the sentences get the full width.
  for (QLineEdit *e : std::as_const(denetlenenler))
    if (e) y->addWidget(denetim_->etiket(e, w));
  auto *son = new QWidget(w);
  auto *sonY = new ogeler::AkisDuzeni(son, 12);
  sonY->setContentsMargins(0, 0, 0, 0);
  auto *kaydet = ooo::markaDugme(
      QStringLiteral("Kaydet"),
      [ben] {
        if (ben) ben->_ayarKaydet();
      },
      true, son);
  kaydet->setObjectName(QStringLiteral("ayarKaydet"));
  sonY->addWidget(kaydet);
  // The save's note and the figures: ciz() sets their texts.
  mesajYazisi_ = _sadakatYazi(QString(), son, ogeler::Rol::basari, {});
  mesajYazisi_->hide();
  sonY->addWidget(mesajYazisi_);
  istatistikYazisi_ = _sadakatYazi(QString(), son, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"),
                                   QStringLiteral("istatistik"));
  sonY->addWidget(istatistikYazisi_);
  y->addWidget(son);
  return w;
}

// Lays out eight labelled fields in a grid, with the closing row beneath. The fields are created
// without a parent, and alanEkle() gives each one its cell. They start from form_, so form_ must
// be set when this is called.
QWidget *SadakatKuponKutusu::_kuponFormu(QWidget *ust) {
  auto *panel = new QFrame(ust);
  panel->setObjectName(QStringLiteral("kuponFormu"));
  ogeler::rol(panel, ogeler::Rol::zeminCerceve, QStringLiteral("QFrame#kuponFormu{border-radius:8px;}"));
  auto *dis = new QVBoxLayout(panel);
  dis->setContentsMargins(12, 12, 12, 12);
  dis->setSpacing(8);
  // 56 is the space lost at the sides: 16 and 16 for the margins of the body, 12 and 12 for those
  // of this panel. A body of 1000 leaves 944 and gives 4 columns, 700 leaves 644 and gives 2, and
  // 500 gives 1. The width is read only when the form is built.
  const int en = govde_->width() - 56;
  const int sutun = en >= 900 ? 4 : (en >= 560 ? 2 : 1);
  auto *izgara = new QGridLayout;
  izgara->setHorizontalSpacing(8);
  izgara->setVerticalSpacing(8);
  dis->addLayout(izgara);
  int sira = 0;
  auto alanEkle = [&](const QString &etiket, QWidget *ic) {
    auto *k = new QWidget(panel);
    auto *ky = new QVBoxLayout(k);
    ky->setContentsMargins(0, 0, 0, 0);
    ky->setSpacing(4);
    ky->addWidget(_sadakatYazi(etiket, k, ogeler::Rol::etiket, QStringLiteral("font-size:12pt;")));
    ic->setParent(k);
    ky->addWidget(ic);
    // Fills the grid row by row: with 4 columns the fifth field, `sira` 4, lands in row 1, column
    // 0.
    izgara->addWidget(k, sira / sutun, sira % sutun);
    ++sira;
  };
  // Valid only while the form is being built, as form_ can be emptied or replaced afterwards. The
  // handlers therefore do not capture it; they go through `ben` and form_ each time.
  const sdk::KuponFormu *f = &*form_;

  alanEkle(QStringLiteral("Kod"), _kuponKodAlani());
  alanEkle(QStringLiteral("İndirim"), _kuponIndirimAlani());
  alanEkle(QStringLiteral("Alt sınır (TL)"),
           _kuponSatirAlani(QStringLiteral("kuponAlt"), f->altSinir, QStringLiteral("yok"), true,
                            &sdk::KuponFormu::altSinir));
  alanEkle(QStringLiteral("Kanal"), _kuponKanalAlani());
  for (const bool bas : {true, false})
    alanEkle(bas ? QStringLiteral("Başlangıç") : QStringLiteral("Bitiş"), _kuponAnAlani(bas));
  alanEkle(QStringLiteral("Toplam kullanım"),
           _kuponSatirAlani(QStringLiteral("kuponToplam"), f->toplam, QStringLiteral("sınırsız"), true,
                            &sdk::KuponFormu::toplam));
  alanEkle(QStringLiteral("Kişi başı"),
           _kuponSatirAlani(QStringLiteral("kuponKisi"), f->kisi, QStringLiteral("sınırsız"), true,
                            &sdk::KuponFormu::kisi));
  for (int c = 0; c < sutun; ++c) izgara->setColumnStretch(c, 1);

  dis->addWidget(_kuponFormAlti(panel));
  return panel;
}

// A line field of the coupon form that keeps its text in the form's `alan`.
ooo::AyarKutusu *SadakatKuponKutusu::_kuponSatirAlani(const QString &ad, const QString &deger,
                                                      const QString &ipucu, bool sayisal,
                                                      QString sdk::KuponFormu::*alan) {
  QPointer<SadakatKuponKutusu> ben(this);
  ooo::AyarKutusu::Ayar a;
  a.ipucu = ipucu;
  a.sayisal = sayisal;
  // The code is kept as the field will show it once normalised.
  const bool kodAlani = alan == &sdk::KuponFormu::kod;
  a.degisti = [ben, alan, kodAlani](const QString &m) {
    // The member pointer lets one handler serve different fields. It writes to the form that is
    // open at that moment and drops the text when none is, for example after "Vazgeç" while the
    // old widgets await their deletion.
    if (ben && ben->form_) (*ben->form_).*alan = kodAlani ? sdk::kuponKodu(m) : m;
  };
  auto *k = new ooo::AyarKutusu(a);
  k->setObjectName(ad);
  k->metinAyarla(deger);
  return k;
}

// The code: Turkish upper case, no blanks, 20 characters at most.
QWidget *SadakatKuponKutusu::_kuponKodAlani() {
  QPointer<SadakatKuponKutusu> ben(this);
  const sdk::KuponFormu *f = &*form_;
  auto *kod = _kuponSatirAlani(QStringLiteral("kuponKod"), f->kod, QStringLiteral("HOSGELDIN"), false,
                               &sdk::KuponFormu::kod);
  QLineEdit *kodAlani = kod->satirAlani();
  // textEdited is emitted for the user's typing and not for setText(), so putting the normalised
  // code back does not call this again. "abc" becomes "ABC" as it is typed. When the text was
  // altered, the cursor goes to the end.
  connect(kodAlani, &QLineEdit::textEdited, this, [ben, kodAlani](const QString &m) {
    const QString n = sdk::kuponKodu(m);
    if (n != m) {
      kodAlani->setText(n);
      kodAlani->setCursorPosition(int(n.size()));
    }
    if (ben && ben->form_) ben->form_->kod = n;
  });
  return kod;
}

// The discount: its value and whether it is a percentage or an amount.
QWidget *SadakatKuponKutusu::_kuponIndirimAlani() {
  QPointer<SadakatKuponKutusu> ben(this);
  const sdk::KuponFormu *f = &*form_;
  auto *indirim = new QWidget;
  auto *iy = new QHBoxLayout(indirim);
  iy->setContentsMargins(0, 0, 0, 0);
  iy->setSpacing(4);
  auto *deger = _kuponSatirAlani(QStringLiteral("kuponDeger"), f->deger, {}, true, &sdk::KuponFormu::deger);
  deger->setFixedWidth(80);
  deger->setParent(indirim);
  iy->addWidget(deger);
  auto *tur = new QComboBox(indirim);
  tur->setObjectName(QStringLiteral("kuponTur"));
  tur->addItem(QStringLiteral("%"), QStringLiteral("yuzde"));
  tur->addItem(QStringLiteral("TL"), QStringLiteral("tutar"));
  // A kind the list does not know shows as "%", while form_->tur keeps its value until the user
  // picks an entry.
  tur->setCurrentIndex(std::max(0, tur->findData(f->tur)));
  connect(tur, &QComboBox::activated, this, [ben, tur](int i) {
    const QString v = tur->itemData(i).toString();
    if (ben && ben->form_ && !v.isEmpty()) ben->form_->tur = v;
  });
  iy->addWidget(tur);
  iy->addStretch();
  return indirim;
}

// The channels the coupon is valid on, one tick each.
QWidget *SadakatKuponKutusu::_kuponKanalAlani() {
  QPointer<SadakatKuponKutusu> ben(this);
  const sdk::KuponFormu *f = &*form_;
  auto *kanal = new QWidget;
  auto *ky = new QHBoxLayout(kanal);
  ky->setContentsMargins(0, 0, 0, 0);
  for (const auto &[anahtar, ad] : _sadakatKanallari()) {
    auto *c = new QCheckBox(ad, kanal);
    c->setObjectName(QStringLiteral("kanal:") + anahtar);
    c->setChecked(f->kanallar.contains(anahtar));
    connect(c, &QCheckBox::toggled, this, [ben, k = anahtar](bool acik) {
      if (!ben || !ben->form_) return;
      // Removing first keeps a key from standing twice in the list. A newly ticked channel goes to
      // the end, so the order follows the ticking. A key that has no tick here is left in the list
      // and is saved back with the others.
      ben->form_->kanallar.removeAll(k);
      if (acik) ben->form_->kanallar << k;
    });
    ky->addWidget(c);
  }
  ky->addStretch();
  return kanal;
}

// The start (`bas`) or end moment: a button that opens the chooser, and "✕"
// that clears a chosen moment.
QWidget *SadakatKuponKutusu::_kuponAnAlani(bool bas) {
  // The button's text, its colour and whether "✕" exists are settled when the form is built. So
  // both ways to change a moment, the chooser and the clearing, raise formNesli_ to get a new
  // form.
  QPointer<SadakatKuponKutusu> ben(this);
  const sdk::KuponFormu *f = &*form_;
  auto *w = new QWidget;
  auto *wy = new QHBoxLayout(w);
  wy->setContentsMargins(0, 0, 0, 0);
  wy->setSpacing(4);
  const std::optional<QDateTime> &an = bas ? f->baslangic : f->bitis;
  auto *b = ooo::cerceveliDugme(
      an ? ooo::kisaTarihSaat(Json(an->toMSecsSinceEpoch())) : QStringLiteral("gg.aa.yyyy --:--"),
      [ben, bas] {
        if (ben) ben->_anSec(bas);
      },
      an ? std::nullopt : std::optional(ogeler::Rol::saydamSonukCizgili), false, w);
  b->setObjectName(bas ? QStringLiteral("baslangic") : QStringLiteral("bitis"));
  wy->addWidget(b);
  if (an) {
    auto *t = new QPushButton(QStringLiteral("✕"), w);
    t->setObjectName(bas ? QStringLiteral("baslangicTemizle") : QStringLiteral("bitisTemizle"));
    t->setToolTip(QStringLiteral("Temizle"));
    t->setFlat(true);
    connect(t, &QPushButton::clicked, this, [ben, bas] {
      if (!ben || !ben->form_) return;
      (bas ? ben->form_->baslangic : ben->form_->bitis).reset();
      ++ben->formNesli_;
      // "✕" sits in the form that the drawing replaces, so the drawing waits until the press has
      // been handled.
      QMetaObject::invokeMethod(
          ben,
          [ben] {
            if (ben) ben->ciz();
          },
          Qt::QueuedConnection);
    });
    wy->addWidget(t);
  }
  wy->addStretch();
  return w;
}

// The form's last row: "Açık", the note on the limits, "Vazgeç" and "Kaydet".
QWidget *SadakatKuponKutusu::_kuponFormAlti(QWidget *panel) {
  QPointer<SadakatKuponKutusu> ben(this);
  const sdk::KuponFormu *f = &*form_;
  auto *alt = new QWidget(panel);
  auto *ay = new ogeler::AkisDuzeni(alt, 12);
  ay->setContentsMargins(0, 0, 0, 0);
  auto *acik = new QCheckBox(QStringLiteral("Açık"), alt);
  acik->setObjectName(QStringLiteral("kuponAcik"));
  acik->setChecked(f->aktif);
  connect(acik, &QCheckBox::toggled, this, [ben](bool a) {
    if (ben && ben->form_) ben->form_->aktif = a;
  });
  ay->addWidget(acik);
  auto *not_ = _sadakatYazi(QStringLiteral("Kişi başı sınırda telefon numarası gerekir. Yüzde indirim ürün "
                                           "tutarına uygulanır; teslimat ücreti indirilmez."),
                            alt, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"));
  not_->setWordWrap(true);
  ay->addWidget(not_);
  auto *vazgec = ooo::cerceveliDugme(
      QStringLiteral("Vazgeç"),
      [ben] {
        if (!ben) return;
        // The form is dropped at once and its widgets only in the queued drawing, because this
        // button is one of them. In between, the handlers of the fields find no form and write
        // nothing.
        ben->form_.reset();
        QMetaObject::invokeMethod(
            ben,
            [ben] {
              if (ben) ben->ciz();
            },
            Qt::QueuedConnection);
      },
      {}, true, alt);
  vazgec->setObjectName(QStringLiteral("kuponVazgec"));
  ay->addWidget(vazgec);
  auto *kaydet = ooo::markaDugme(
      QStringLiteral("Kaydet"),
      [ben] {
        if (ben) ben->_kuponKaydet();
      },
      true, alt);
  kaydet->setObjectName(QStringLiteral("kuponKaydet"));
  ay->addWidget(kaydet);
  return alt;
}

// ------------------------------------------------------------ the coupon table

namespace {

constexpr int kKuponAra = 12;  // between two columns
constexpr int kKuponUst = 6;   // above and below a line's cells
// The last column has no heading; it holds the two links. Column numbers in the measuring and
// painting code are positions in this list.
const char *const kKuponBasliklari[] = {"Kod", "İndirim", "Koşul", "Kanal", "Kullanım", ""};

// A font whose size was set in pixels reports a negative point size; the system's fixed font then
// keeps its own size, as setPointSizeF() does not accept one.
QFont kuponKodFontu(const QFont &f) {
  QFont y = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (f.pointSizeF() > 0) y.setPointSizeF(f.pointSizeF());
  y.setWeight(QFont::DemiBold);
  return y;
}
}  // namespace

// Row 0 is the heading line, so 3 coupons give 4 rows, and coupon k stands in row k + 1. With no
// coupons there is no heading either. A valid parent has no rows, as a list model requires.
int KuponModeli::rowCount(const QModelIndex &ust) const {
  return ust.isValid() || satirlar_.isEmpty() ? 0 : int(satirlar_.size()) + 1;
}

QVariant KuponModeli::data(const QModelIndex &i, int rol) const {
  // The heading row answers with nothing, since the delegate paints its texts itself. The last
  // valid row equals the number of coupons, which is why the comparison is ">" and not ">=".
  if (!i.isValid() || i.row() < 1 || i.row() > satirlar_.size()) return {};
  const Satir &s = satir(i.row());
  switch (rol) {
    case Qt::DisplayRole:
    case KodRol:
      return s.kod;
    case AktifRol:
      return s.aktif;
    case IndirimRol:
      return s.indirim;
    case KosulRol:
      return s.kosul;
    case KanalRol:
      return s.kanal;
    case KullanimRol:
      return s.kullanim;
    case ToplamRol:
      return s.toplam;
    default:
      return {};
  }
}

namespace {

// Prepares the texts of a line once, so painting and measuring do not format them again. The whole
// record is kept beside them: degistir() compares it with the next read, and the list hands it to
// the edit and delete callbacks.
KuponModeli::Satir _kuponSatiri(const isletme_ayar_arka::Kupon &k) {
  KuponModeli::Satir s;
  s.kayit = k;
  s.aktif = k.aktif;
  s.kod = k.kod;
  s.indirim = k.tur == QLatin1String("yuzde") ? QStringLiteral("%") + k.deger : para::tlYazi(k.degerSayi);
  const QString kos = sdk::kosul(k);
  s.kosul = kos.isEmpty() ? QStringLiteral("—") : kos;
  QStringList kanallar;
  for (const QString &a : k.kanallar) {
    // A channel without a known name is shown by its key rather than left out.
    QString ad = a;
    for (const auto &[anahtar, isim] : _sadakatKanallari())
      if (anahtar == a) ad = isim;
    kanallar << ad;
  }
  s.kanal = kanallar.join(QStringLiteral(", "));
  s.kullanim = sdk::kullanim(k);
  s.toplam = QStringLiteral("(") + para::tlYazi(k.indirim) + QStringLiteral(")");
  return s;
}

}  // namespace

// Replaces only the stretch between the common beginning and the common end. From A B C D to A X
// D: bas is 1 and son is 1, which leaves 2 old lines and 1 new one. B becomes X with dataChanged
// for row 2, then row 3 is removed. The result tells the caller whether anything changed, and so
// whether to measure again.
bool KuponModeli::degistir(const QList<isletme_ayar_arka::Kupon> &kuponlar) {
  const int eski = int(satirlar_.size()), yeni = int(kuponlar.size());
  if (eski == 0 || yeni == 0) {
    if (eski == yeni) return false;
    // The head line comes or goes with the first coupon.
    QList<Satir> l;
    l.reserve(yeni);
    for (const isletme_ayar_arka::Kupon &k : kuponlar) l << _kuponSatiri(k);
    beginResetModel();
    satirlar_ = std::move(l);
    endResetModel();
    return true;
  }
  int bas = 0;
  while (bas < eski && bas < yeni && satirlar_[bas].kayit == kuponlar[bas]) ++bas;
  if (bas == eski && bas == yeni) return false;
  int son = 0;
  // The bounds leave out what the beginning already matched, so no line is counted twice. From A
  // to A A the beginning takes one line, the end takes none, and a single line is inserted in row
  // 2.
  while (son < eski - bas && son < yeni - bas && satirlar_[eski - 1 - son].kayit == kuponlar[yeni - 1 - son])
    ++son;
  // The old lines [bas, eski - son) become the new [bas, yeni - son); line r
  // of the list is coupon r - 1.
  const int eskiOrta = eski - son - bas, yeniOrta = yeni - son - bas;
  const int ortak = qMin(eskiOrta, yeniOrta);
  for (int i = 0; i < ortak; ++i) satirlar_[bas + i] = _kuponSatiri(kuponlar[bas + i]);
  if (ortak > 0) emit dataChanged(index(bas + 1), index(bas + ortak));
  if (yeniOrta > eskiOrta) {
    // Rows are one higher than list positions because of the heading: going from A D to A B C D
    // inserts at positions 1 and 2 and announces rows 2 and 3. The announcement has to come before
    // the list changes.
    beginInsertRows(QModelIndex(), bas + ortak + 1, bas + yeniOrta);
    for (int i = ortak; i < yeniOrta; ++i) satirlar_.insert(bas + i, _kuponSatiri(kuponlar[bas + i]));
    endInsertRows();
  } else if (eskiOrta > yeniOrta) {
    beginRemoveRows(QModelIndex(), bas + ortak + 1, bas + eskiOrta);
    satirlar_.remove(bas + ortak, eskiOrta - ortak);
    endRemoveRows();
  }
  return true;
}

// Works out where the six columns start and how wide they are, and returns whether any of them
// moved. Heights, link areas and painting all read these results, so it must run after a change of
// coupons, width or font and before they are used. Text widths are kept per text, which makes a
// repeat cheap.
bool KuponCizici::sutunlariOlc(const KuponModeli &m, int genislik, const QFont &f) {
  // Texts measured in another font, or more than the lines ever need, go.
  const qsizetype sinir = 4 * qsizetype(m.kuponSayisi()) + 64;
  if (!olculdu_ || f != olcuFontu_ || kodEnleri_.size() > sinir || indirimEnleri_.size() > sinir ||
      kullanimEnleri_.size() > sinir) {
    kodEnleri_.clear();
    indirimEnleri_.clear();
    kullanimEnleri_.clear();
    yukseklikler_.clear();
    olcuFontu_ = f;
    olculdu_ = true;
  }
  const QFontMetrics fm(f), km(kuponKodFontu(f)), bm(isletme_ayar_liste::yaziTipi(f, 12)),
      im(isletme_ayar_liste::yaziTipi(f, 11));
  const auto olc = [](QHash<QString, int> &enler, const QString &anahtar, const auto &hesap) {
    const auto it = enler.constFind(anahtar);
    return it != enler.constEnd() ? *it : *enler.insert(anahtar, hesap());
  };
  int en[6] = {};
  for (int c = 0; c < 6; ++c) en[c] = bm.horizontalAdvance(QString::fromUtf8(kKuponBasliklari[c]));
  // Room for the mark of a closed coupon: the same 4 pixels of gap and the same small font that
  // paint() uses. The two have to change together, or the mark would be cut.
  const int kapali = 4 + im.horizontalAdvance(QStringLiteral(" (kapalı)"));
  for (int r = 1; r <= m.kuponSayisi(); ++r) {
    const KuponModeli::Satir &s = m.satir(r);
    en[0] = qMax(
        en[0], olc(kodEnleri_, s.kod, [&] { return km.horizontalAdvance(s.kod); }) + (s.aktif ? 0 : kapali));
    en[1] = qMax(en[1], olc(indirimEnleri_, s.indirim, [&] { return fm.horizontalAdvance(s.indirim); }));
    // The separator between the two texts keeps different pairs from running together into the
    // same key. The parts are measured in the two fonts in which they are painted.
    en[4] = qMax(en[4], olc(kullanimEnleri_, s.kullanim + QChar(0x1f) + s.toplam, [&] {
                   return fm.horizontalAdvance(s.kullanim) + bm.horizontalAdvance(s.toplam);
                 }));
  }
  // The widths of the two links with 4 pixels each and the 8 between them. alanOlc() and
  // duzenleAlani() count with the same figures, so a change here has to be made there too.
  en[5] = fm.horizontalAdvance(QStringLiteral("Düzenle")) + 4 + 8 +
          fm.horizontalAdvance(QStringLiteral("Sil")) + 4;
  // "Koşul" and "Kanal" share what is left, 20 to 12, at least 220 and 120.
  const int kalan = genislik - en[0] - en[1] - en[4] - en[5] - 5 * kKuponAra;
  // With 640 left the two columns get 400 and 240. With 300 left the minimums take over and give
  // 220 and 120, so the columns together become wider than the width asked for.
  en[2] = qMax(220, kalan * 20 / 32);
  en[3] = qMax(120, kalan - en[2]);
  bool degisti = false;
  int x = 0;
  for (int c = 0; c < 6; ++c) {
    degisti = degisti || x_[c] != x || en_[c] != en[c];
    x_[c] = x;
    en_[c] = en[c];
    x += en[c] + kKuponAra;
  }
  // The heights are kept for a few widths of the wrapping columns (a page
  // laid out again passes through some).
  sutunAnahtari_ = (quint64(quint32(en_[2])) << 32) | quint32(en_[3]);
  // Reaching a ninth width empties the whole store instead of dropping one entry, which keeps it
  // small with no record of use.
  if (!yukseklikler_.contains(sutunAnahtari_) && yukseklikler_.size() >= 8) yukseklikler_.clear();
  return degisti;
}

// A line's height is 1 for its separating line, 6 above, 6 below and the tallest cell: a cell of
// 34 gives 47. Only the two wrapping columns can exceed one line of text, so their texts are the
// key under which the height is kept for the present column widths.
QSize KuponCizici::sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const {
  const QFont bf = isletme_ayar_liste::yaziTipi(o.font, 12);
  if (i.row() == 0) return QSize(x_[5] + en_[5], QFontMetrics(bf).height() + 4);
  const QString kosul = i.data(KuponModeli::KosulRol).toString();
  const QString kanal = i.data(KuponModeli::KanalRol).toString();
  const QString anahtar = kosul + QChar(0x1f) + kanal;
  QHash<QString, int> &yukseklikler = yukseklikler_[sutunAnahtari_];
  auto it = yukseklikler.constFind(anahtar);
  int h = 0;
  if (it != yukseklikler.constEnd()) {
    h = *it;
  } else {
    h = qMax(QFontMetrics(o.font).height(), qMax(isletme_ayar_liste::sariliYukseklik(bf, en_[2], kosul),
                                                 isletme_ayar_liste::sariliYukseklik(bf, en_[3], kanal)));
    yukseklikler.insert(anahtar, h);
  }
  return QSize(x_[5] + en_[5], 1 + 2 * kKuponUst + h);
}

void KuponCizici::alanOlc(const QFont &f) const {
  // A negative width means nothing has been measured yet. Later calls with the same font return
  // here, which matters because each mouse movement over a coupon asks for these areas.
  if (duzenleEn_ >= 0 && f == alanFontu_) return;
  const QFontMetrics fm(f);
  alanFontu_ = f;
  duzenleEn_ = fm.horizontalAdvance(QStringLiteral("Düzenle")) + 4;
  silEn_ = fm.horizontalAdvance(QStringLiteral("Sil")) + 4;
  alanYuksekligi_ = fm.height();
}

// Counted from the right edge: with the edge at 640, "Sil" 24 wide and "Düzenle" 60 wide, this
// area starts at 548 and "Sil" at 616. Painting and the mouse handlers use the same two functions,
// so the place that is drawn is the place that reacts.
QRect KuponCizici::duzenleAlani(const QRect &satir, const QFont &f) const {
  alanOlc(f);
  const int sag = satir.left() + x_[5] + en_[5];
  return QRect(sag - silEn_ - 8 - duzenleEn_, satir.center().y() - alanYuksekligi_ / 2, duzenleEn_,
               alanYuksekligi_);
}

QRect KuponCizici::silAlani(const QRect &satir, const QFont &f) const {
  alanOlc(f);
  return QRect(satir.left() + x_[5] + en_[5] - silEn_, satir.center().y() - alanYuksekligi_ / 2, silEn_,
               alanYuksekligi_);
}

// Keeps the derived fonts until the base font changes. The laid-out texts go with them, as their
// keys hold only a letter for the font and not the font itself.
const KuponCizici::Fontlar &KuponCizici::fontlar(const QFont &temel) const {
  if (!fontlar_ || fontlar_->temel != temel) {
    // Another font lays every text out again.
    yazilar_.clear();
    Fontlar f;
    f.temel = temel;
    f.baslik = isletme_ayar_liste::yaziTipi(temel, 12);
    f.kod = kuponKodFontu(temel);
    f.kucuk = isletme_ayar_liste::yaziTipi(temel, 11);
    f.alti = temel;
    f.alti.setUnderline(true);
    fontlar_ = f;
  }
  return *fontlar_;
}

// Gives the laid-out text from the store, or lays it out once. The letter `tur` stands for the
// font in the key, so each font used in paint() needs its own letter. `sarma` is the width to wrap
// at, 0 for one line. The reference is good only until the next call, which may add to the store
// or empty it.
const QStaticText &KuponCizici::yazi(const QString &metin, const QFont &f, QChar tur, int sarma) const {
  QString anahtar;
  anahtar.reserve(metin.size() + 8);
  anahtar += tur;
  anahtar += QString::number(sarma);
  anahtar += QChar(0x1f);
  anahtar += metin;
  auto it = yazilar_.constFind(anahtar);
  if (it != yazilar_.constEnd()) return *it;
  // Bounded: the texts of a few thousand lines' cells.
  if (yazilar_.size() >= 8192) yazilar_.clear();
  QStaticText st(metin);
  st.setTextFormat(Qt::PlainText);
  QTextOption s(Qt::AlignLeft);
  if (sarma > 0) {
    s.setWrapMode(QTextOption::WordWrap);
    st.setTextWidth(sarma);
  } else {
    // A cell that another follows keeps its trailing blank ("3/100 ").
    s.setWrapMode(QTextOption::NoWrap);
    s.setFlags(QTextOption::IncludeTrailingSpaces);
  }
  st.setTextOption(s);
  st.prepare(QTransform(), f);
  return *yazilar_.insert(anahtar, st);
}

void KuponCizici::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const {
  p->save();
  const QRect r = o.rect;
  const Fontlar &ft = fontlar(o.font);
  // The top pixel of a line belongs to the separating line, so the cells begin one below it;
  // sizeHint() counts that pixel as well.
  const auto hucre = [&](int c) { return QRect(r.left() + x_[c], r.top() + 1, en_[c], r.height() - 1); };
  // Left and centred vertically in `a`, cut at its edges only when it does
  // not fit; the width it took.
  const auto yaz = [&](const QRect &a, const QFont &yf, QChar tur, const QColor &renk, const QString &m,
                       bool sar = false) {
    const QStaticText &st = yazi(m, yf, tur, sar ? a.width() : 0);
    const QSizeF b = st.size();
    const QPoint yer(a.left(), a.top() + qRound((a.height() - b.height()) / 2));
    // Half a pixel of tolerance keeps rounding from counting as overflow. Clipping is set up only
    // for a text that really exceeds its cell, which spares most cells a save and restore of the
    // painter.
    const bool tasar = b.width() > a.width() + 0.5 || b.height() > a.height() + 0.5;
    p->setFont(yf);
    p->setPen(renk);
    if (tasar) {
      p->save();
      p->setClipRect(a, Qt::IntersectClip);
    }
    p->drawStaticText(yer, st);
    if (tasar) p->restore();
    return int(std::ceil(b.width()));
  };
  if (i.row() == 0) {
    for (int c = 0; c < 6; ++c)
      yaz(hucre(c), ft.baslik, u'b', tema::renk(tema::Rol::metinIkincil),
          QString::fromUtf8(kKuponBasliklari[c]));
    p->restore();
    return;
  }
  // The cast is unchecked, so this delegate works only on a view that has a KuponModeli directly
  // as its model; a proxy model in between would break it.
  const auto *m = static_cast<const KuponModeli *>(i.model());
  const KuponModeli::Satir &s = m->satir(i.row());
  p->setPen(tema::renk(tema::Rol::kenar));
  p->drawLine(r.left(), r.top(), r.left() + x_[5] + en_[5], r.top());
  const QColor yazi = tema::renk(s.aktif ? tema::Rol::metin : tema::Rol::metinSonuk);
  QRect kod = hucre(0);
  const int kodEn = yaz(kod, ft.kod, u'k', yazi, s.kod);
  if (!s.aktif) {
    kod.setLeft(kod.left() + kodEn + 4);
    yaz(kod, ft.kucuk, u'i', yazi, QStringLiteral(" (kapalı)"));
  }
  yaz(hucre(1), ft.temel, u'n', yazi, s.indirim);
  yaz(hucre(2), ft.baslik, u'b', yazi, s.kosul, true);
  yaz(hucre(3), ft.baslik, u'b', yazi, s.kanal, true);
  QRect kul = hucre(4);
  // The total starts where the use count ended: yaz() returns the width it took, and the left edge
  // of the rest of the cell moves by that much.
  kul.setLeft(kul.left() + yaz(kul, ft.temel, u'n', yazi, s.kullanim));
  yaz(kul, ft.baslik, u'b', tema::renk(tema::Rol::metinIkincil), s.toplam);
  // The underlined links as text of their own (a laid-out text's underline
  // does not follow its centring).
  const auto bag = [&](const QRect &a, const QColor &renk, const QString &m) {
    p->setFont(ft.alti);
    p->setPen(renk);
    p->drawText(a, Qt::AlignCenter, m);
  };
  bag(duzenleAlani(r, ft.temel), tema::renk(tema::Rol::marka), QStringLiteral("Düzenle"));
  bag(silAlani(r, ft.temel), tema::renk(tema::Rol::hataMetin), QStringLiteral("Sil"));
  p->restore();
}

KuponListesi::KuponListesi(KuponCizici *cizici, QWidget *ust) : TamBoyListe(ust), cizici_(cizici) {
  setItemDelegate(cizici_);
  // With less room than this the list does not shrink further, and the surrounding scroll area
  // shows its sideways bar. The column measuring uses the same lower limit of 640.
  setMinimumWidth(640);
}

void KuponListesi::genislikDegisti() {
  if (auto *m = qobject_cast<KuponModeli *>(model()))
    cizici_->sutunlariOlc(*m, qMax(640, viewport()->width()), font());
}

// To be called after the model's content changed. The columns come first, because the wrapped
// heights depend on their widths. The new total is held to Qt's largest widget size before it is
// compared, as the list cannot be taller than that.
void KuponListesi::yenile() {
  auto *m = qobject_cast<KuponModeli *>(model());
  const bool sutunlar = m && cizici_->sutunlariOlc(*m, qMax(640, viewport()->width()), font());
  // The sum of the lines' heights (kept per text): the list takes a new
  // height, and its box a new layout, only when it changed.
  QStyleOptionViewItem o;
  initViewItemOption(&o);
  int h = 0;
  const int n = model() ? model()->rowCount() : 0;
  for (int r = 0; r < n; ++r) h += itemDelegate()->sizeHint(o, model()->index(r, 0)).height();
  if (qMin(h, QWIDGETSIZE_MAX) != sizeHint().height()) yuksekligiAyarla();
  scheduleDelayedItemsLayout();
  // The model's signals concern only the lines that changed; when the columns moved, the other
  // lines have to be painted again as well.
  if (sutunlar) viewport()->update();
}

void KuponListesi::mouseReleaseEvent(QMouseEvent *e) {
  const QPoint p = e->position().toPoint();
  // The line is looked up before the base class handles the release, so it is the one that was
  // under the pointer at that moment.
  const QModelIndex i = indexAt(p);
  QListView::mouseReleaseEvent(e);
  auto *m = qobject_cast<KuponModeli *>(model());
  if (e->button() != Qt::LeftButton || !i.isValid() || i.row() < 1 || !m) return;
  // A copy, because the callback can lead to a new read that changes the model's lines while the
  // record is still in use. Presses on the heading row have already been turned away above.
  const isletme_ayar_arka::Kupon kayit = m->satir(i.row()).kayit;
  const QRect r = visualRect(i);
  if (cizici_->duzenleAlani(r, font()).contains(p) && duzenle)
    duzenle(kayit);
  else if (cizici_->silAlani(r, font()).contains(p) && sil)
    sil(kayit);
}

void KuponListesi::mouseMoveEvent(QMouseEvent *e) {
  const QPoint p = e->position().toPoint();
  const QModelIndex i = indexAt(p);
  const QRect r = visualRect(i);
  // The link areas are worked out only for a coupon line, so the heading and the empty space below
  // the lines show no hand.
  elImleci(i.isValid() && i.row() > 0 &&
           (cizici_->duzenleAlani(r, font()).contains(p) || cizici_->silAlani(r, font()).contains(p)));
  QListView::mouseMoveEvent(e);
}

// After the table is removed, liste_ can still point to the old list until its delayed deletion.
// tablo_ is emptied at once, so it decides whether there is a list to hand out.
KuponListesi *SadakatKuponKutusu::kuponListesi() const { return tablo_ ? liste_.data() : nullptr; }

// Connects the lasting model and delegate to a new list and wraps it for sideways scrolling; the
// scroll area takes ownership of the list. yenile() comes after setModel(), since it measures the
// model's lines.
QWidget *SadakatKuponKutusu::_kuponTablosu(QWidget *ust) {
  auto *liste = new KuponListesi(kuponCizici_);
  liste_ = liste;
  liste->setObjectName(QStringLiteral("kuponTablosu"));
  liste->setModel(kuponModeli_);
  QPointer<SadakatKuponKutusu> ben(this);
  liste->duzenle = [ben](const isletme_ayar_arka::Kupon &k) {
    if (!ben) return;
    // The form is filled here, while the coupon reference is certain to be valid; the queued call
    // then carries its own copy.
    sdk::KuponFormu f = sdk::KuponFormu::kupondan(k);
    // After the press: the form's drawing replaces the table.
    QMetaObject::invokeMethod(
        ben,
        [ben, f] {
          if (ben) ben->_formAc(f);
        },
        Qt::QueuedConnection);
  };
  liste->sil = [ben](const isletme_ayar_arka::Kupon &k) {
    if (ben) ben->_kuponSil(k);
  };
  liste->yenile();
  return new SadakatYatayKaydirma(liste, ust);
}
