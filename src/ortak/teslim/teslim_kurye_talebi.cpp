/*
 * Draws the screens through which a business asks for couriers and a courier organisation sends
 * them, and the calls behind their buttons. The four screens work alike: the constructor draws and
 * starts yukle(), which stores the answer or the failure text in members, and ciz() rebuilds the
 * content from those members. Setters change a member and call ciz(); writes go through yaz and,
 * once they succeed, load again. A screen can be closed while a call runs, so the coroutines hold
 * a QPointer to it. Widgets that must outlive a redraw are taken out before the layout is emptied.
 */
#include "ortak/teslim/teslim_kurye_talebi.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTimeZone>
#include <QVBoxLayout>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_firma_parca.h"
#include "ortak/teslim/teslim_ortak.h"
#include "veri/kurye_talepleri.h"
#include "zemvar/mesai.h"

using ogeler::Rol;
using namespace teslim_firma;

namespace teslim_kurye_talebi {

// Gives the total, then each interval with its count, joined by " · ". A total of 5 with one
// interval of 3 reads "Toplam 5 kurye · 09:00–17:00: 3 (her gün)"; without intervals the middle
// part is left out.
QString sabitYazisi(const kurye_talepleri::Sabit &sabit) {
  QStringList araliklar;
  for (const kurye_talepleri::Aralik &a : sabit.araliklar)
    araliklar << a.bas + QStringLiteral("–") + a.bit + QStringLiteral(": ") + a.sayi;
  QString s = QStringLiteral("Toplam ") + sabit.toplam + QStringLiteral(" kurye");
  if (!araliklar.isEmpty()) s += QStringLiteral(" · ") + araliklar.join(QStringLiteral(" · "));
  return s + QStringLiteral(" (her gün)");
}

// A kind other than these two is shown as it came, so an unknown value still reaches the screen.
QString turEtiketi(const QString &tur) {
  if (tur == QLatin1String("esnaf")) return QStringLiteral("esnaf");
  if (tur == QLatin1String("sigortali")) return QStringLiteral("sigortalı");
  return tur;
}

// Returns nothing for text that is empty, not a whole number or too big for 64 bits, so a caller
// can tell a missing number from a zero: " 12 " gives 12, "0" gives 0 and "1.5" gives nothing.
// Ranges are not checked here; the field rules do that.
std::optional<qint64> tamSayiOku(const QString &metin) {
  bool tamam = false;
  const qint64 n = metin.trimmed().toLongLong(&tamam);
  if (!tamam) return std::nullopt;
  return n;
}

}  // namespace teslim_kurye_talebi

using teslim_kurye_talebi::sabitYazisi;
using teslim_kurye_talebi::tamSayiOku;
using teslim_kurye_talebi::turEtiketi;

namespace {

QLabel *ktYazi(const QString &metin, Rol rol, const QString &olcu = QStringLiteral("font-size:13px;"),
               QWidget *ust = nullptr) {
  return ogeler::duzYazi(metin, ust, rol, olcu);
}

// The weight and the role are also stored as the properties "kalin" and "vurgu", because
// ktSatirYazisi() takes over only the text and these two properties when it merges labels.
QLabel *ktKalin(const QString &metin, Rol rol = Rol::metin) {
  auto *l = ktYazi(metin, rol, QStringLiteral("font-size:13px;font-weight:bold;"));
  l->setWordWrap(false);
  l->setProperty("kalin", true);
  l->setProperty("vurgu", int(rol));
  return l;
}

// Pieces of text read as one line that wraps as a whole: the labels become
// one label (bold and colour kept), the other pieces (links, buttons) follow
// at its right.
QWidget *ktSatirYazisi(const QList<QWidget *> &parcalar) {
  // The labels in the list are read and then deleted, so a caller must not use a pointer to one
  // after this call. The other widgets move into the new row and live as long as it does.
  auto *w = new QWidget;
  auto *y = new QHBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  QString html;
  QList<QWidget *> digerleri;
  for (QWidget *p : parcalar) {
    auto *l = qobject_cast<QLabel *>(p);
    if (!l) {
      digerleri << p;
      continue;
    }
    // The merged label is rich text while names and details are plain, so a "<" in a name would be
    // read as markup without the escaping.
    QString m = l->text().toHtmlEscaped();
    if (l->property("kalin").toBool()) m = QStringLiteral("<b>") + m + QStringLiteral("</b>");
    const int vurgu = l->property("vurgu").toInt();
    // A colour is carried over only for bold pieces in the success or failure role; the remaining
    // pieces take the text role of the merged label.
    if (l->property("kalin").toBool() && (vurgu == int(Rol::basari) || vurgu == int(Rol::hata)))
      m = QStringLiteral("<span style=\"color:%1\">%2</span>")
              .arg(tema::css(vurgu == int(Rol::basari) ? tema::Rol::basari : tema::Rol::hata), m);
    html += m;
    delete l;
  }
  // The pieces are joined without a separator and bring their own spaces; pre-wrap keeps these as
  // written while the line can still wrap.
  auto *l = new QLabel(
      QStringLiteral("<span style=\"white-space:pre-wrap\">") + html + QStringLiteral("</span>"), w);
  l->setTextFormat(Qt::RichText);
  l->setWordWrap(true);
  l->setObjectName(QStringLiteral("satirYazisi"));
  ogeler::rol(l, Rol::metin, QStringLiteral("font-size:13px;"));
  y->addWidget(l, 1);
  for (QWidget *d : digerleri) y->addWidget(d);
  return w;
}

// A support job's title on one line: the bold name, the details and the
// accepted note. When the card is narrower than the line, the details are
// cut with "…" (the full text as tooltip); the name and the note stay whole.
QWidget *ktTekSatir(const QString &ad, const QString &ayrinti, bool kabul) {
  auto *w = new QWidget;
  w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto *y = new QHBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(0);
  auto *adEtiketi = ktKalin(ad);
  adEtiketi->setParent(w);  // the pieces are children in reading order
  // With the Minimum policy the size hint is also the least width, so in a narrow card the layout
  // takes the missing space from the details and not from the name.
  adEtiketi->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  y->addWidget(adEtiketi);
  auto *ayrintiEtiketi = new KisaltanEtiket(ayrinti, w);
  ayrintiEtiketi->setObjectName(QStringLiteral("isAyrintisi"));
  ogeler::rol(ayrintiEtiketi, Rol::metin, QStringLiteral("font-size:13px;"));
  y->addWidget(ayrintiEtiketi);
  if (kabul) {
    auto *not_ = ktKalin(QStringLiteral(" · kabul edildi"), Rol::basari);
    not_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    y->addWidget(not_);
  }
  // The stretch takes the spare width of a wide card, so the note stays right behind the details.
  y->addStretch(1);
  return w;
}

// The red line of the last failure and the green one of the last success
// under a screen's content, each only when not empty.
void ktMesajlar(QList<QWidget *> &c, const QString &hata, const QString &bilgi = QString()) {
  if (!hata.isEmpty()) {
    auto *h = hataYazi(hata);
    h->setObjectName(QStringLiteral("hataYazisi"));
    c << h;
  }
  if (!bilgi.isEmpty()) {
    auto *b = bilgiYazi(bilgi);
    b->setObjectName(QStringLiteral("bilgiYazisi"));
    c << b;
  }
}

QWidget *ktAyrac() {
  auto *f = new QFrame;
  f->setFrameShape(QFrame::HLine);
  f->setFrameShadow(QFrame::Plain);
  f->setFixedHeight(1);
  ogeler::rol(f, Rol::zemin);
  return f;
}

QString ktAralikYazisi(const QString &gun, const QString &bas, const QString &bit) {
  return gunYazisi(gun) + QLatin1Char(' ') + bas + QStringLiteral("–") + bit;
}

}  // namespace

// ---------------------------------------------------------------- weekly table

MesaiTablosu::MesaiTablosu(const QList<kurye_talepleri::MesaiKuryesi> &kuryeler, QWidget *ust)
    : QWidget(ust) {
  setObjectName(QStringLiteral("MesaiTablosu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  // Without couriers one sentence stands in for the grid and the constructor ends early; the code
  // below can count on at least one row.
  if (kuryeler.empty()) {
    auto *l = ktYazi(QStringLiteral("Henüz gönderilen kurye yok."), Rol::ikincil);
    l->setObjectName(QStringLiteral("kuryeYok"));
    dis->addWidget(l);
    return;
  }
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  kaydirma->setObjectName(QStringLiteral("mesaiKaydirma"));
  auto *ic = new QWidget;
  ic->setObjectName(QStringLiteral("mesaiTablosuIci"));
  auto *g = new QGridLayout(ic);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(12);
  g->setVerticalSpacing(4);
  g->addWidget(ktKalin(QStringLiteral("Kurye")), 0, 0);
  // Column 0 holds the name and columns 1 to 7 the days, so day i stands in column i + 1, under
  // its heading.
  for (int i = 0; i < 7; ++i) g->addWidget(ktKalin(mesai::kisaGunAdlari()[i]), 0, i + 1);
  // Each courier takes two grid rows, a separator and the cells: the first one rows 1 and 2, the
  // second rows 3 and 4. The number `no` counts couriers from 0 and is used only in the object
  // names.
  int satir = 1;
  int no = 0;
  for (const kurye_talepleri::MesaiKuryesi &k : kuryeler) {
    g->addWidget(ktAyrac(), satir++, 0, 1, 8);
    auto *ad = ktYazi(k.ad, Rol::metin);
    ad->setWordWrap(false);
    ad->setObjectName(QStringLiteral("hucre_%1_ad").arg(no));
    g->addWidget(ad, satir, 0);
    for (int i = 0; i < 7; ++i) {
      QLabel *h = nullptr;
      // A day without hours still gets a cell with a dim dash, so hucre_<no>_<day> exists for all
      // seven days of every courier.
      if (const auto &gun = k.gunler[i])
        h = ktYazi(gun->bas + QStringLiteral("–") + gun->bit, Rol::metin);
      else
        h = ktYazi(QStringLiteral("—"), Rol::sonuk);
      h->setWordWrap(false);
      h->setObjectName(QStringLiteral("hucre_%1_%2").arg(no).arg(i));
      g->addWidget(h, satir, i + 1);
    }
    ++satir;
    ++no;
  }
  // Column 8 stays empty and takes the spare width, which keeps the name and the days next to each
  // other in a wide window.
  g->setColumnStretch(8, 1);
  kaydirma->setWidget(ic);
  // The table scrolls sideways; its bar never takes a courier's row.
  bilesenler::yanaKayanSerit(kaydirma);
  dis->addWidget(kaydirma);
}

// ---------------------------------------------------------------- the business's request

TeslimFirmaKuryeTalebi::TeslimFirmaKuryeTalebi(QString isletmeKodu, QString kurumKodu, QWidget *ust)
    : QWidget(ust), isletme_(std::move(isletmeKodu)), kurum_(std::move(kurumKodu)) {
  setObjectName(QStringLiteral("TeslimFirmaKuryeTalebi"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  // The number fields are created once and only moved by ciz(), so typed text survives a redraw.
  // The hours and the day are kept as plain members instead, and their choosers are built anew
  // each time.
  toplam_ = sayiAlani(QString());
  toplam_->setObjectName(QStringLiteral("toplamKurye"));
  connect(toplam_, &QLineEdit::textChanged, this, [this] { kaydetDurumu(); });
  kisi_ = sayiAlani(QStringLiteral("1"));
  kisi_->setObjectName(QStringLiteral("destekKisi"));
  // The counts and the support day are checked where they are entered; a
  // request with a wrong or missing value is not sent.
  denetim_ = new AlanDenetimi(this);
  denetim_->ekle(toplam_, alan_denetimi::adetKurali(), false);
  // aralikAlani() registers its rule in denetim_, so denetim_ has to be created before the first
  // interval.
  araliklar_ << Aralik{QStringLiteral("09:00"), QStringLiteral("17:00"), aralikAlani(QStringLiteral("1"))};
  destekDenetimi_ = new AlanDenetimi(this);
  destekDenetimi_->ekle(kisi_, alan_denetimi::adetKurali(true, alan_denetimi::kEnFazlaAdet, 1), false);
  // The day has no lasting field, since its chooser is replaced at every drawing; the rule is
  // therefore tied to the screen itself and reads gun_. An empty text means that the value is
  // fine.
  destekDenetimi_->ekle(
      this, [this] { return gun_.isEmpty() ? QStringLiteral("Gün seçin.") : QString(); }, false);
  ciz();
  // A QCoro task starts at once and runs on after its handle is dropped. The form is already drawn
  // with its defaults by then and can be used while the answer is on its way.
  [[maybe_unused]] auto t = yukle();
}

// The field belongs to the screen and is not yet in a layout; without hide() it would appear in
// the screen's top left corner as soon as the screen is shown.
QLineEdit *TeslimFirmaKuryeTalebi::sayiAlani(const QString &metin) {
  auto *a = new QLineEdit(metin, this);
  a->hide();
  return a;
}

QLineEdit *TeslimFirmaKuryeTalebi::aralikAlani(const QString &metin) {
  // An interval's count of couriers: a whole number of at least one, checked
  // with the request's other counts.
  QLineEdit *a = sayiAlani(metin);
  a->setObjectName(QStringLiteral("aralikKurye"));
  denetim_->ekle(a, alan_denetimi::adetKurali(true, alan_denetimi::kEnFazlaAdet, 1), false);
  return a;
}

// Loads the request, the support requests and the working hours. A failure leaves veri_ as it was
// and only adds the red line, so data loaded earlier stays on screen.
QCoro::Task<> TeslimFirmaKuryeTalebi::yukle() {
  QPointer<TeslimFirmaKuryeTalebi> ben(this);
  Json a = json::nesne("f", json::ss(isletme_), "a", json::ss(kurum_));
  const RpcSonucu s = co_await rpcDene(kurye_talepleri::talep, std::move(a));
  if (!ben) co_return;
  if (s.hata) {
    hata_ = *s.hata;
    ciz();
    co_return;
  }
  veri_ = kurye_talepleri::talepOf(s.veri);
  // The fields are overwritten only when a standing request exists. Without one the total and the
  // intervals keep what was typed, which also means that a reload after a support request does not
  // empty an unsaved form.
  if (const auto &sabit = veri_->sabit) {
    toplam_->setText(sabit->toplam);
    // The old count fields are deleted later, not at once, because they still sit in the rows
    // drawn last; those rows go with the ciz() below. The new list gets fields of its own, each
    // with its rule.
    for (const Aralik &r : araliklar_)
      if (r.sayi) r.sayi->deleteLater();
    araliklar_.clear();
    for (const kurye_talepleri::Aralik &r : sabit->araliklar)
      araliklar_ << Aralik{r.bas, r.bit, aralikAlani(r.sayi)};
  }
  ciz();
}

// Saves the standing request or, with `sil`, withdraws it through the same call. Withdrawing skips
// the field check, so a wrong number in the form cannot block it.
QCoro::Task<> TeslimFirmaKuryeTalebi::kaydet(bool sil) {
  if (!sil && !denetim_->denetle()) co_return;
  QPointer<TeslimFirmaKuryeTalebi> ben(this);
  hata_.clear();
  bilgi_.clear();
  // Takes the messages of the previous attempt off the screen before the call starts.
  ciz();
  Json araliklar = Json::array();
  // When withdrawing, the counts have not been checked, so one that cannot be read goes out as 0
  // instead of stopping the call.
  for (const Aralik &r : araliklar_)
    araliklar.push_back(json::nesne("bas", json::ss(r.bas), "bit", json::ss(r.bit), "sayi",
                                    r.sayi ? tamSayiOku(r.sayi->text()).value_or(0) : 0));
  // The total stays null when withdrawing, whatever the field says; this is what sets the two uses
  // of the call apart.
  Json toplam = nullptr;
  if (!sil)
    if (const auto n = tamSayiOku(toplam_->text())) toplam = *n;
  Json a = json::nesne("f", json::ss(isletme_), "a", json::ss(kurum_), "toplam", toplam, "araliklar",
                       std::move(araliklar));
  const auto c = co_await yaz(ben, kurye_talepleri::sabitYaz, std::move(a));
  if (!c) co_return;
  if (sil) {
    bilgi_ = QStringLiteral("Talep kaldırıldı.");
    // yukle() writes the total only when there is a standing request, so after a withdrawal the
    // old number has to be cleared here. The change also reaches kaydetDurumu(), which turns the
    // save button off.
    toplam_->clear();
  } else {
    bilgi_ = QStringLiteral("Talep kaydedildi; kurye yönetim kurumuna bildirildi.");
  }
  ciz();
  // The reload does not touch bilgi_, so the success text set above stays visible with the fresh
  // data.
  co_await yukle();
}

// Sends a support request for one day. A second press while a request is under way is dropped by
// destekSuruyor_, which yaz receives as a member pointer; destekDenetimi_ refuses a missing day or
// a wrong number of people.
QCoro::Task<> TeslimFirmaKuryeTalebi::destekIste() {
  if (destekSuruyor_ || !destekDenetimi_->denetle()) co_return;
  QPointer<TeslimFirmaKuryeTalebi> ben(this);
  hata_.clear();
  bilgi_.clear();
  Json a =
      json::nesne("f", json::ss(isletme_), "a", json::ss(kurum_), "gun", json::ss(gun_), "p_bas",
                  json::ss(bas_), "p_bit", json::ss(bit_), "sayi", tamSayiOku(kisi_->text()).value_or(0));
  const auto c =
      co_await yaz(ben, kurye_talepleri::destekAc, std::move(a), &TeslimFirmaKuryeTalebi::destekSuruyor_);
  if (!c) co_return;
  bilgi_ = QStringLiteral("Destek talebi gönderildi.");
  // Only the day is cleared, so the same request cannot be sent twice by pressing again. The hours
  // and the number stay for a request on another day.
  gun_.clear();
  ciz();
  co_await yukle();
}

// The id is taken by value because the reload replaces veri_, where the request came from. The
// organisation's karsilandi() uses the same call with another state and its own code as "f".
QCoro::Task<> TeslimFirmaKuryeTalebi::iptal(Json id) {
  QPointer<TeslimFirmaKuryeTalebi> ben(this);
  Json a = json::nesne("f", json::ss(isletme_), "iid", std::move(id), "durum", "iptal");
  const auto c = co_await yaz(ben, kurye_talepleri::destekDurumu, std::move(a));
  if (!c) co_return;
  co_await yukle();
}

// The new interval starts at 17:00, where the default first one ends, and is not saved until
// kaydet().
void TeslimFirmaKuryeTalebi::aralikEkle() {
  araliklar_ << Aralik{QStringLiteral("17:00"), QStringLiteral("23:00"), aralikAlani(QStringLiteral("1"))};
  ciz();
}

// The last remaining interval is never removed here. The field leaves the list before ciz() runs,
// so ciz() does not take it back under the screen and it goes with the pending deletion.
void TeslimFirmaKuryeTalebi::aralikSil(int i) {
  if (i < 0 || i >= araliklar_.size() || araliklar_.size() < 2) return;
  if (araliklar_[i].sayi) araliklar_[i].sayi->deleteLater();
  araliklar_.removeAt(i);
  ciz();
}

// The index is a position in araliklar_ at the time of drawing. It stays valid because changes to
// the list are followed by ciz(), which builds the choosers with new positions; an index outside
// the list is ignored.
void TeslimFirmaKuryeTalebi::aralikSaati(int i, bool baslangic, const QString &saat) {
  if (i < 0 || i >= araliklar_.size()) return;
  (baslangic ? araliklar_[i].bas : araliklar_[i].bit) = saat;
  ciz();
}

void TeslimFirmaKuryeTalebi::destekGunu(const QString &gun) {
  gun_ = gun;
  destekDenetimi_->yenile(this);
  ciz();
}

void TeslimFirmaKuryeTalebi::destekSaati(bool baslangic, const QString &saat) {
  (baslangic ? bas_ : bit_) = saat;
  ciz();
}

// The button is null before the first drawing and while ciz() rebuilds, but the total can change
// at any time, hence the test. An empty total turns the button off; a wrong one is reported only
// on saving.
void TeslimFirmaKuryeTalebi::kaydetDurumu() {
  if (kaydetDugmesi_) kaydetDugmesi_->setEnabled(!toplam_->text().isEmpty());
}

void TeslimFirmaKuryeTalebi::ciz() {
  // The fields live as long as the screen: taken out before the old widgets go.
  for (QLineEdit *a : {toplam_, kisi_}) {
    a->hide();
    a->setParent(this);
  }
  for (const Aralik &r : araliklar_)
    if (r.sayi) {
      r.sayi->hide();
      r.sayi->setParent(this);
    }
  bilesenler::duzeniBosalt(govde_);
  // The old button went with the layout's content, so the pointer is cleared before anything can
  // reach it through kaydetDurumu().
  kaydetDugmesi_ = nullptr;
  QList<QWidget *> c;
  c << baslikYazi(QStringLiteral("Sabit kurye talebi"));
  // Points into veri_ and is used only inside this drawing, during which veri_ does not change.
  const kurye_talepleri::Sabit *sabit = veri_ && veri_->sabit ? &*veri_->sabit : nullptr;
  const bool sabitVar = sabit;
  if (sabitVar) {
    auto *s =
        ktSatirYazisi({ktYazi(QStringLiteral("Şu anki talep: "), Rol::metin), ktKalin(sabitYazisi(*sabit))});
    s->setObjectName(QStringLiteral("sabitSatiri"));
    c << s;
  }
  auto *toplam = new EtiketliAlan(QStringLiteral("Toplam kurye (kişi)"), toplam_, 120, true, {});
  toplam_->show();
  c << toplam;
  c << denetim_->etiket(toplam_, this);
  c << ktYazi(QStringLiteral("Saat aralıkları (her gün aynı; o saatte aynı anda kaç kurye)"), Rol::orta);
  for (int i = 0; i < araliklar_.size(); ++i) {
    const Aralik &r = araliklar_[i];
    QList<QWidget *> s;
    s << new SaatSecici(QStringLiteral("Başlangıç"), r.bas,
                        [this, i](QString v) { aralikSaati(i, true, v); });
    s << new SaatSecici(QStringLiteral("Bitiş"), r.bit, [this, i](QString v) { aralikSaati(i, false, v); });
    if (r.sayi) {
      s << new EtiketliAlan(QStringLiteral("Kurye"), r.sayi, 70, true, {});
      r.sayi->show();
    }
    // Offered from two intervals on, the same limit that aralikSil() keeps.
    if (araliklar_.size() >= 2) {
      auto *sil = markaDugme(
          QStringLiteral("Sil"), [this, i] { aralikSil(i); }, true, ogeler::Rol::hataDolguTusu);
      sil->setObjectName(QStringLiteral("aralikSil"));
      s << sil;
    }
    auto *satir = teslim_firma::akisSatiri(s);
    satir->setObjectName(QStringLiteral("aralikSatiri"));
    c << satir;
    // The message label gets a line of its own under the interval, so a wrong count is named next
    // to the row it belongs to.
    if (r.sayi) c << denetim_->etiket(r.sayi, this);
  }
  auto *ekle = cerceveDugme(
      QStringLiteral("+ Aralık ekle"), [this] { aralikEkle(); }, true);
  ekle->setObjectName(QStringLiteral("aralikEkle"));
  c << ekle;
  QList<QWidget *> d;
  kaydetDugmesi_ =
      markaDugme(QStringLiteral("Talebi kaydet"), [this] { [[maybe_unused]] auto t = kaydet(); });
  kaydetDugmesi_->setObjectName(QStringLiteral("talebiKaydet"));
  d << kaydetDugmesi_;
  if (sabitVar) {
    auto *k = markaDugme(
        QStringLiteral("Talebi kaldır"), [this] { [[maybe_unused]] auto t = kaydet(true); }, false,
        ogeler::Rol::hataDolguTusu);
    k->setObjectName(QStringLiteral("talebiKaldir"));
    d << k;
  }
  c << teslim_firma::akisSatiri(d);
  // The button has just been created, so its state has to be derived again from the total kept in
  // the field.
  kaydetDurumu();
  c << ktAyrac();
  c << baslikYazi(QStringLiteral("Destek kurye iste (izin günü)"));
  QList<QWidget *> ds;
  auto *gun = new GunSecici(QStringLiteral("Gün"), gun_, [this](QString v) { destekGunu(v); });
  gun->setObjectName(QStringLiteral("destekGunu"));
  ds << gun;
  ds << new SaatSecici(QStringLiteral("Başlangıç"), bas_, [this](QString v) { destekSaati(true, v); });
  ds << new SaatSecici(QStringLiteral("Bitiş"), bit_, [this](QString v) { destekSaati(false, v); });
  ds << new EtiketliAlan(QStringLiteral("Kişi"), kisi_, 70, true, {});
  kisi_->show();
  // "Talep et" waits for a day, and the row says so; a wrong number of
  // couriers is named under the row when it is pressed.
  destekDenetimi_->yenile(this);
  std::function<void()> iste;
  // Without a day, or while a request is being sent, the function stays empty and the button gets
  // no action.
  if (!gun_.isEmpty() && !destekSuruyor_) iste = [this] { [[maybe_unused]] auto t = destekIste(); };
  auto *talepEt = markaDugme(QStringLiteral("Talep et"), iste);
  talepEt->setObjectName(QStringLiteral("talepEt"));
  ds << talepEt;
  c << teslim_firma::akisSatiri(ds);
  c << destekDenetimi_->etiket(this, this);
  c << destekDenetimi_->etiket(kisi_, this);
  if (veri_) {
    for (const kurye_talepleri::DestekTalebi &t : veri_->destek) {
      const QString &durum = t.durum;
      QList<QWidget *> p;
      p << ktYazi(
          ktAralikYazisi(t.gun, t.bas, t.bit) + QStringLiteral(" · ") + t.sayi + QStringLiteral(" kişi · "),
          Rol::metin);
      if (durum == QLatin1String("karsilandi"))
        p << ktKalin(QStringLiteral("karşılandı"), Rol::basari);
      else
        p << ktYazi(QStringLiteral("bekliyor"), Rol::metin);
      // Only a request that is still waiting can be cancelled, so a fulfilled one is drawn without
      // the link.
      if (durum == QLatin1String("bekliyor")) {
        auto *b = new QPushButton(QStringLiteral("İptal"));
        b->setObjectName(QStringLiteral("destekIptal"));
        b->setCursor(Qt::PointingHandCursor);
        ogeler::rol(b, Rol::hata,
                    QStringLiteral("font-size:13px;text-decoration:underline;margin-left:8px;"));
        // Copied for the click, which can come after a reload has replaced the list that `t`
        // refers to.
        const Json id = t.id;
        connect(b, &QPushButton::clicked, this, [this, id] { [[maybe_unused]] auto t = iptal(id); });
        p << b;
      }
      auto *sat = ktSatirYazisi(p);
      sat->setObjectName(QStringLiteral("destekSatiri"));
      c << sat;
    }
  }
  c << ktAyrac();
  QString baslik = QStringLiteral("Mesai tablosu");
  // Before the first answer the title stands alone. Then it counts the couriers against the
  // request: 3 couriers with a total of 5 give "Mesai tablosu · 3 / 5 kurye", and without a
  // standing request "Mesai tablosu · 3 kurye".
  if (veri_) {
    baslik += QStringLiteral(" · ") + QString::number(veri_->kuryeler.size());
    if (sabitVar) baslik += QStringLiteral(" / ") + sabit->toplam;
    baslik += QStringLiteral(" kurye");
  }
  auto *tb = baslikYazi(baslik);
  tb->setObjectName(QStringLiteral("mesaiBasligi"));
  c << tb;
  // Drawn only once data is there; an empty table earlier would claim that no courier has been
  // sent.
  if (veri_) c << new MesaiTablosu(veri_->kuryeler);
  ktMesajlar(c, hata_, bilgi_);
  govde_->addWidget(beyazKutu(c, 8, tema::Rol::marka));
}

// ---------------------------------------------------------------- support dispatch

TeslimAraciDestekGonder::TeslimAraciDestekGonder(QString kurumKodu, QList<Firma> firmalar,
                                                 std::optional<Talep> talep, std::function<void()> gonderildi,
                                                 QWidget *ust)
    : QWidget(ust),
      kurum_(std::move(kurumKodu)),
      firmalar_(std::move(firmalar)),
      talep_(std::move(talep)),
      gonderildi_(std::move(gonderildi)) {
  setObjectName(QStringLiteral("TeslimAraciDestekGonder"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  // When opened for a request, the business, the day and the hours are taken from it and only the
  // courier is left to choose. Otherwise business and day start empty, which keeps sending off
  // until both are chosen.
  firma_ = talep_ ? talep_->firma : QString();
  gun_ = talep_ ? talep_->gun : QString();
  bas_ = talep_ ? talep_->bas : QStringLiteral("09:00");
  bit_ = talep_ ? talep_->bit : QStringLiteral("17:00");
  ciz();
  [[maybe_unused]] auto t = yukle();
}

// Loads the support couriers and the jobs already sent. After a failure durum_ keeps its last
// value, so a form that was already loaded stays usable under the red line.
QCoro::Task<> TeslimAraciDestekGonder::yukle() {
  QPointer<TeslimAraciDestekGonder> ben(this);
  Json a = json::nesne("a", json::ss(kurum_));
  const RpcSonucu s = co_await rpcDene(kurye_talepleri::araciDurumu, std::move(a));
  if (!ben) co_return;
  if (s.hata)
    hata_ = *s.hata;
  else
    durum_ = kurye_talepleri::araciDurumuOf(s.veri);
  ciz();
}

QCoro::Task<> TeslimAraciDestekGonder::gonder() {
  // The same conditions decide in ciz() whether the button has an action; testing them again
  // covers a press on a button drawn before the state changed.
  if (gonderiliyor_ || kurye_.isEmpty() || firma_.isEmpty() || gun_.isEmpty()) co_return;
  QPointer<TeslimAraciDestekGonder> ben(this);
  hata_.clear();
  bilgi_.clear();
  // "talep" ties the job to the request it answers and is left empty when the form was opened
  // without one.
  Json a = json::nesne("a", json::ss(kurum_), "t", json::ss(kurye_), "firma", json::ss(firma_), "gun",
                       json::ss(gun_), "p_bas", json::ss(bas_), "p_bit", json::ss(bit_), "talep",
                       talep_ ? talep_->id : Json());
  const auto c =
      co_await yaz(ben, kurye_talepleri::araciGonder, std::move(a), &TeslimAraciDestekGonder::gonderiliyor_);
  if (!c) co_return;
  bilgi_ = QStringLiteral("Gönderildi; firma kabul edince kesinleşir.");
  ciz();
  co_await yukle();
  if (!ben) co_return;
  // Called last and only if the form still exists: the callback given by TeslimAraciFirmaTalepleri
  // closes this form and loads its own list again, so no member may be used after it.
  if (gonderildi_) gonderildi_();
}

void TeslimAraciDestekGonder::kuryeSec(const QString &tel) {
  kurye_ = tel;
  ciz();
}

void TeslimAraciDestekGonder::firmaSec(const QString &kod) {
  firma_ = kod;
  ciz();
}

void TeslimAraciDestekGonder::gunSec(const QString &gun) {
  gun_ = gun;
  ciz();
}

void TeslimAraciDestekGonder::saatSec(bool baslangic, const QString &saat) {
  (baslangic ? bas_ : bit_) = saat;
  ciz();
}

void TeslimAraciDestekGonder::ciz() {
  bilesenler::duzeniBosalt(govde_);
  // Until the first answer arrives there is nothing to choose from, so the area stays empty or
  // shows only the failure.
  if (!durum_) {
    if (!hata_.isEmpty()) govde_->addWidget(hataYazi(hata_));
    return;
  }
  auto *kutu = new QWidget;
  auto *y = new QVBoxLayout(kutu);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  if (!durum_->kuryeler.empty()) {
    QList<QWidget *> s;
    // The first entry has an empty key. Choosing it empties kurye_ again, which takes the action
    // away from the send button.
    QList<AcilirSecim<QString>::Girdi> kg{{QString(), QStringLiteral("Seçin")}};
    for (const kurye_talepleri::DestekKuryesi &k : durum_->kuryeler)
      kg << qMakePair(k.tel, k.ad + QStringLiteral(" (") + turEtiketi(k.tur) + QLatin1Char(')'));
    auto *ks = new AcilirSecim<QString>(QStringLiteral("Destek kurye"), kurye_, kg,
                                        [this](QString v) { kuryeSec(v); });
    ks->setObjectName(QStringLiteral("destekKurye"));
    s << ks;
    // With a request the business is fixed, so the chooser is left out and firmalar_ may be empty.
    if (!talep_) {
      QList<AcilirSecim<QString>::Girdi> fg{{QString(), QStringLiteral("Seçin")}};
      // A business without a name is listed by its code.
      for (const Firma &f : firmalar_) fg << qMakePair(f.kod, f.ad.value_or(f.kod));
      auto *fs =
          new AcilirSecim<QString>(QStringLiteral("Firma"), firma_, fg, [this](QString v) { firmaSec(v); });
      fs->setObjectName(QStringLiteral("destekFirma"));
      s << fs;
    }
    auto *gun = new GunSecici(QStringLiteral("Gün"), gun_, [this](QString v) { gunSec(v); });
    gun->setObjectName(QStringLiteral("destekGunu"));
    s << gun;
    s << new SaatSecici(QStringLiteral("Başlangıç"), bas_, [this](QString v) { saatSec(true, v); });
    s << new SaatSecici(QStringLiteral("Bitiş"), bit_, [this](QString v) { saatSec(false, v); });
    std::function<void()> eylem;
    if (!kurye_.isEmpty() && !firma_.isEmpty() && !gun_.isEmpty() && !gonderiliyor_)
      eylem = [this] { [[maybe_unused]] auto t = gonder(); };
    auto *d = markaDugme(QStringLiteral("Destek gönder"), eylem);
    d->setObjectName(QStringLiteral("destekGonder"));
    s << d;
    y->addWidget(teslim_firma::akisSatiri(s));
  } else {
    auto *l =
        ktYazi(QStringLiteral("Destek kuryeniz yok; Görev bölümünden \"Destek kurye\" verin (kuryelerinizin "
                              "en çok ") +
                   durum_->sinir + QStringLiteral(" tanesi)."),
               Rol::ikincil);
    l->setObjectName(QStringLiteral("destekKuryeYok"));
    y->addWidget(l);
  }
  // The jobs already sent are listed only in the form that stands by itself; inside a request they
  // would repeat under a single business.
  if (!talep_) {
    for (const kurye_talepleri::GonderilenIs &is : durum_->isler) {
      QList<QWidget *> p;
      p << ktYazi(ktAralikYazisi(is.gun, is.bas, is.bit) + QStringLiteral(" · ") + is.ad +
                      QStringLiteral(" → ") + is.firmaAdi + QStringLiteral(" · "),
                  Rol::metin);
      if (is.durum == QLatin1String("onaylandi"))
        p << ktKalin(QStringLiteral("kabul edildi"), Rol::basari);
      else
        p << ktYazi(QStringLiteral("firmanın onayında"), Rol::metin);
      auto *sat = ktSatirYazisi(p);
      sat->setObjectName(QStringLiteral("gonderilenIs"));
      y->addWidget(sat);
    }
  }
  QList<QWidget *> mesajlar;
  ktMesajlar(mesajlar, hata_, bilgi_);
  for (QWidget *m : mesajlar) y->addWidget(m);
  govde_->addWidget(kutu);
}

// ---------------------------------------------------------------- the organisation's view

TeslimAraciFirmaTalepleri::TeslimAraciFirmaTalepleri(QString kurumKodu, QWidget *ust)
    : QWidget(ust), kurum_(std::move(kurumKodu)) {
  setObjectName(QStringLiteral("TeslimAraciFirmaTalepleri"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  ciz();
  [[maybe_unused]] auto t = yukle();
}

// Loads the requests of all businesses for this organisation. On failure kayitlar_ is kept, so
// ciz() shows the earlier cards with the red line below them.
QCoro::Task<> TeslimAraciFirmaTalepleri::yukle() {
  QPointer<TeslimAraciFirmaTalepleri> ben(this);
  Json a = json::nesne("a", json::ss(kurum_));
  const RpcSonucu s = co_await rpcDene(kurye_talepleri::araciTalepleri, std::move(a));
  if (!ben) co_return;
  if (s.hata)
    hata_ = *s.hata;
  else
    kayitlar_ = kurye_talepleri::firmaTalepleriOf(s.veri);
  ciz();
}

// Marks a waiting support request as fulfilled without sending a courier from here. The "f" field
// carries the organisation's code, where the business's iptal() puts its own.
QCoro::Task<> TeslimAraciFirmaTalepleri::karsilandi(Json id) {
  QPointer<TeslimAraciFirmaTalepleri> ben(this);
  Json a = json::nesne("f", json::ss(kurum_), "iid", std::move(id), "durum", "karsilandi");
  const auto c = co_await yaz(ben, kurye_talepleri::destekDurumu, std::move(a));
  if (!c) co_return;
  co_await yukle();
}

// Opens the form under a request, or closes it when it is already open. acik_ holds a single key,
// so opening one form closes another. The key must be built like the one in ciz(), "destek" and
// the id as text, or the form would not be found.
void TeslimAraciFirmaTalepleri::formDegistir(const Json &id) {
  const QString anahtar = QStringLiteral("destek") + teslim_ortak::yazi(id);
  if (acik_ == anahtar)
    acik_.reset();
  else
    acik_ = anahtar;
  ciz();
}

void TeslimAraciFirmaTalepleri::ciz() {
  // The open form keeps its choices while its request stays on screen.
  if (form_) {
    // The form sits inside a card that is about to be deleted; moving it under the screen first
    // saves it with the courier and the hours chosen in it.
    form_->hide();
    form_->setParent(this);
  }
  bool formKondu = false;
  // Runs on every way out of ciz(), the early return for an empty list included. A form that found
  // no place, because it was closed or its request is gone, is deleted here and does not linger as
  // a hidden child.
  const auto formuBirak = qScopeGuard([this, &formKondu] {
    if (form_ && !formKondu) {
      form_->deleteLater();
      form_ = nullptr;
    }
  });
  bilesenler::duzeniBosalt(govde_);
  if (!kayitlar_ || kayitlar_->empty()) {
    if (!hata_.isEmpty()) {
      auto *h = hataYazi(hata_);
      h->setObjectName(QStringLiteral("hataYazisi"));
      govde_->addWidget(h);
    }
    return;
  }
  QList<QWidget *> c;
  c << baslikYazi(QStringLiteral("Firma talepleri"));
  for (const kurye_talepleri::FirmaTalebi &e : *kayitlar_) {
    QList<QWidget *> k;
    QList<QWidget *> bas;
    // Stays unset for a business without a standing request, so the "eksik" property tells
    // "nothing asked for" from "enough couriers".
    std::optional<bool> eksik;
    bas << ktKalin(e.firmaAdi);
    if (const auto &sabit = e.talep.sabit) {
      // Compares the assigned couriers with the total asked for: 3 of 5 shows a red "3 / 5" and
      // sets eksik to true, 5 of 5 shows green and sets it to false. The comparison uses the
      // number, the label the text form of the total.
      const int atanan = int(e.talep.kuryeler.size());
      const double toplam = sabit->toplamSayi;
      bas << ktYazi(QStringLiteral(" · ") + sabitYazisi(*sabit) + QStringLiteral(" · atanan "), Rol::metin);
      auto *sayi = ktKalin(QString::number(atanan) + QStringLiteral(" / ") + sabit->toplam,
                           atanan < toplam ? Rol::hata : Rol::basari);
      bas << sayi;
      eksik = atanan < toplam;
    } else {
      bas << ktYazi(QStringLiteral(" · sabit talep yok"), Rol::metin);
    }
    auto *ust = ktSatirYazisi(bas);
    ust->setObjectName(QStringLiteral("firmaBasligi"));
    if (eksik) ust->setProperty("eksik", *eksik);
    k << ust;
    for (const kurye_talepleri::DestekTalebi &t : e.talep.destek) {
      // Only waiting requests need an answer from the organisation, so the others are left out of
      // the card.
      if (t.durum != QLatin1String("bekliyor")) continue;
      const Json id = t.id;
      auto *g = markaDugme(
          QStringLiteral("Destek gönder"), [this, id] { formDegistir(id); }, true);
      g->setObjectName(QStringLiteral("destekGonderAc"));
      auto *kd = cerceveDugme(
          QStringLiteral("Karşılandı"), [this, id] { [[maybe_unused]] auto t = karsilandi(id); }, true,
          ogeler::Rol::basariCizgiTusu);
      kd->setObjectName(QStringLiteral("karsilandi"));
      auto *sat =
          teslim_firma::akisSatiri({ktYazi(QStringLiteral("Destek: ") + ktAralikYazisi(t.gun, t.bas, t.bit) +
                                               QStringLiteral(" · ") + t.sayi + QStringLiteral(" kişi"),
                                           Rol::metin),
                                    g, kd});
      sat->setObjectName(QStringLiteral("bekleyenDestek"));
      k << satir(sat, 6, ogeler::Rol::uyariZemini);
      const QString anahtar = QStringLiteral("destek") + t.kimlik;
      if (acik_ == anahtar) {
        TeslimAraciDestekGonder::Talep talep{t.bas, t.bit, e.firma, t.gun, id};
        // The key stored on the form says which request it was made for. The same key means that
        // the saved form is put back with its choices; another key means that it belongs to a
        // different request and is replaced.
        if (!form_ || form_->property("anahtar").toString() != anahtar) {
          if (form_) bilesenler::cikarSonraSil(form_);
          // The form calls back after its own reload, when this screen may already be gone; the
          // QPointer turns the call into nothing then.
          QPointer<TeslimAraciFirmaTalepleri> ben(this);
          form_ = new TeslimAraciDestekGonder(kurum_, {}, talep, [ben] {
            if (!ben) return;
            ben->acik_.reset();
            [[maybe_unused]] auto t = ben->yukle();
          });
          form_->setProperty("anahtar", anahtar);
        }
        // Tells the guard above that the form has a place in this drawing and must be kept.
        formKondu = true;
        k << form_;
        form_->show();
      }
    }
    k << new MesaiTablosu(e.talep.kuryeler);
    auto *kart = cerceveliKart(k);
    kart->setObjectName(QStringLiteral("firmaTalebi"));
    c << kart;
  }
  ktMesajlar(c, hata_);
  govde_->addWidget(beyazKutu(c));
}

// ---------------------------------------------------------------- support jobs of a business

namespace {
// One clock shared by all instances, created at first use. ciz() asks it at each drawing for the
// earliest day that can be chosen.
std::function<QDateTime()> &ktDestekSaati() {
  static std::function<QDateTime()> s = [] { return QDateTime::currentDateTimeUtc(); };
  return s;
}
}  // namespace

// Replaces the clock for every screen of this kind; an empty function brings the system time back.
// Screens already drawn keep their earliest day until their next redraw.
void TeslimFirmaDestekIsleri::saatAyarla(std::function<QDateTime()> saat) {
  ktDestekSaati() = saat ? std::move(saat) : [] { return QDateTime::currentDateTimeUtc(); };
}

TeslimFirmaDestekIsleri::TeslimFirmaDestekIsleri(QString isletmeKodu, QWidget *ust)
    : QWidget(ust), isletme_(std::move(isletmeKodu)) {
  setObjectName(QStringLiteral("TeslimFirmaDestekIsleri"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  ciz();
  [[maybe_unused]] auto t = yukle();
}

// True when the business itself has to insure the courier: not a tradesman and not sent by an
// organisation. A "sigortali" with an empty kaynak gives true; the same courier with a kaynak, or
// an "esnaf", gives false.
bool TeslimFirmaDestekIsleri::kendiSigortasi(const kurye_talepleri::DestekIsi &is) {
  return is.tur != QLatin1String("esnaf") && is.kaynak.isEmpty();
}

// Adds 27 hours, 3 for the offset and 24 for the next day, and takes the date. At 22:00 UTC on the
// 10th it is already 01:00 on the 11th in Turkey, and the result is the 12th; at 20:00 UTC it is
// still the 10th there and the result is the 11th.
QDate TeslimFirmaDestekIsleri::yarin(const QDateTime &simdi) {
  // Turkey keeps UTC+3 all year: a day past the day there.
  return simdi.toUTC().addSecs(97200).date();
}

// Loads the jobs and applications waiting for this business. A failure keeps the jobs loaded
// before and adds the red line.
QCoro::Task<> TeslimFirmaDestekIsleri::yukle() {
  QPointer<TeslimFirmaDestekIsleri> ben(this);
  Json a = json::nesne("f", json::ss(isletme_));
  const RpcSonucu s = co_await rpcDene(kurye_talepleri::destekIsleri, std::move(a));
  if (!ben) co_return;
  if (s.hata)
    hata_ = *s.hata;
  else
    isler_ = kurye_talepleri::destekIsleriOf(s.veri);
  ciz();
}

// Accepts or refuses a job; both answers take this path and differ only in `kabul`. The job is
// taken by value because the reload at the end replaces the list it came from.
QCoro::Task<> TeslimFirmaDestekIsleri::yanitla(kurye_talepleri::DestekIsi is, bool kabul) {
  QPointer<TeslimFirmaDestekIsleri> ben(this);
  hata_.clear();
  ciz();
  const Secim s = secim(is.kimlik);
  const bool basvuru = is.durum == QLatin1String("basvuru");
  Json gun = nullptr;
  Json bas = nullptr;
  Json bit = nullptr;
  // Only an application leaves the day and the hours to the business. For a job sent by an
  // organisation they are already fixed, so null goes out; an application without a chosen day
  // also sends a null day.
  if (basvuru) {
    if (!s.gun.isEmpty()) gun = json::ss(s.gun);
    bas = json::ss(s.bas);
    bit = json::ss(s.bit);
  }
  Json a = json::nesne("f", json::ss(isletme_), "iid", is.id, "kabul", kabul, "gun", gun, "p_bas", bas,
                       "p_bit", bit, "sigorta", s.sigorta);
  const auto c = co_await yaz(ben, kurye_talepleri::destekYanitla, std::move(a));
  if (!c) co_return;
  co_await yukle();
}

// Choices are kept per job id outside the widgets, so they survive both a redraw and a reload of
// the list.
void TeslimFirmaDestekIsleri::secimAyarla(const QString &id, const Secim &secim) {
  secimler_.insert(id, secim);
  ciz();
}

void TeslimFirmaDestekIsleri::ciz() {
  bilesenler::duzeniBosalt(govde_);
  QLabel *hata = nullptr;
  if (!hata_.isEmpty()) {
    hata = hataYazi(hata_);
    hata->setObjectName(QStringLiteral("hataYazisi"));
  }
  // Without jobs the whole section disappears, the title included; only a failure is still shown.
  if (isler_.isEmpty()) {
    if (hata) govde_->addWidget(hata);
    return;
  }
  QList<QWidget *> c;
  c << baslikYazi(QStringLiteral("Destek kurye"));
  // Read once per drawing, so all cards offer the same earliest day even if midnight passes
  // meanwhile.
  const QDate ilk = yarin(ktDestekSaati()());
  for (const kurye_talepleri::DestekIsi &is : isler_) {
    const QString &id = is.kimlik;
    const QString &durum = is.durum;
    const QString &kaynak = is.kaynak;
    const QString &gun = is.gun;
    const bool sigortaGerek = kendiSigortasi(is);
    QList<QWidget *> k;
    QString s = QStringLiteral(" (") + turEtiketi(is.tur) + QStringLiteral(") · ");
    if (!kaynak.isEmpty()) {
      const QString &ad = is.kaynakAdi;
      s += (ad.isEmpty() ? QStringLiteral("Kurye yönetim kurumu") : ad) + QStringLiteral(" gönderiyor");
    } else {
      s += QStringLiteral("kendi başvurusu");
    }
    // An application may come without a day; the title then ends after its source.
    if (!gun.isEmpty()) s += QStringLiteral(" · ") + ktAralikYazisi(gun, is.bas, is.bit);
    auto *bas = ktTekSatir(is.ad, s, durum == QLatin1String("onaylandi"));
    bas->setObjectName(QStringLiteral("isBasligi"));
    k << bas;
    // An accepted job needs no further answer, so its card is the title line alone.
    if (durum != QLatin1String("onaylandi")) {
      const Secim sc = secim(id);
      QList<QWidget *> d;
      if (durum == QLatin1String("basvuru")) {
        std::optional<QDate> enErken;
        // The limit applies only when the business has to insure the courier itself, because that
        // registration must be made at least a day ahead. Other applications can be accepted for
        // today as well.
        if (sigortaGerek) enErken = ilk;
        auto *g = new GunSecici(
            QStringLiteral("Gün"), sc.gun,
            [this, id](QString v) {
              // Reads the current choice, changes one field and stores it again, so that picking a
              // day does not reset the hours. The other controls of the card do the same with
              // their own field.
              Secim y = secim(id);
              y.gun = v;
              secimAyarla(id, y);
            },
            enErken);
        g->setObjectName(QStringLiteral("isGunu"));
        if (enErken) g->setProperty("enErken", *enErken);
        d << g;
        d << new SaatSecici(QStringLiteral("Başlangıç"), sc.bas, [this, id](QString v) {
          Secim y = secim(id);
          y.bas = v;
          secimAyarla(id, y);
        });
        d << new SaatSecici(QStringLiteral("Bitiş"), sc.bit, [this, id](QString v) {
          Secim y = secim(id);
          y.bit = v;
          secimAyarla(id, y);
        });
      }
      // The tick is remembered with the other choices of the job and goes out as "sigorta" in
      // yanitla().
      if (sigortaGerek) {
        auto *cb = new QCheckBox(QStringLiteral("Sigortasını başlattım"));
        cb->setObjectName(QStringLiteral("sigortaBaslattim"));
        // Set before the signal is connected. The other way round, restoring a tick would call
        // secimAyarla() and start a second drawing inside this one.
        cb->setChecked(sc.sigorta);
        connect(cb, &QCheckBox::toggled, this, [this, id](bool v) {
          Secim y = secim(id);
          y.sigorta = v;
          secimAyarla(id, y);
        });
        d << cb;
      }
      // The buttons hold a copy of the job, since a reload can replace isler_ between the drawing
      // and the click.
      auto *kb =
          markaDugme(QStringLiteral("Kabul et"), [this, is] { [[maybe_unused]] auto t = yanitla(is, true); });
      kb->setObjectName(QStringLiteral("isKabul"));
      auto *rd = markaDugme(
          QStringLiteral("Reddet"), [this, is] { [[maybe_unused]] auto t = yanitla(is, false); }, false,
          ogeler::Rol::hataDolguTusu);
      rd->setObjectName(QStringLiteral("isReddet"));
      d << kb << rd;
      // The controls take the card's width and wrap onto further lines in it.
      auto *denetimler = teslim_firma::akisSatiri(d);
      denetimler->setObjectName(QStringLiteral("isDenetimleri"));
      denetimler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
      k << denetimler;
      // Shown under the same condition as the tick box, so the duties are spelled out next to the
      // place where they are confirmed.
      if (sigortaGerek) {
        auto *not_ = ktYazi(
            QStringLiteral(
                "Kurye esnaf değil; kendiniz günlük sigortalı çalıştıracaksınız: SGK e-Bildirge'den işe "
                "giriş bildirgesi (kısmi süreli) en geç bir gün önce verilmeli, bugüne kabul edilemez. "
                "Kısmi süreli iş sözleşmesi imzalatın; ertesi ay beyannamede eksik gün nedeni 06 (kısmi "
                "süreli çalışma). Esnaf kurye gününde çalışabilir."),
            Rol::uyari, QStringLiteral("font-size:12px;"));
        not_->setObjectName(QStringLiteral("sigortaNotu"));
        not_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        k << not_;
      }
    }
    auto *kart = cerceveliKart(k);
    kart->setObjectName(QStringLiteral("destekIsi"));
    kart->setProperty("id", id);
    c << kart;
  }
  // Placed after the last card, since the failure belongs to the screen as a whole and not to one
  // job.
  if (hata) c << hata;
  govde_->addWidget(beyazKutu(c, 8, tema::Rol::uyariKenar));
}
