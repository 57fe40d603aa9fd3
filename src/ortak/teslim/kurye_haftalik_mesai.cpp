/*
 * Shows one courier's week as seven day boxes with planned hours, actual arrival and leaving, and
 * figures, and lets the courier's own hours be changed. Places, program, work periods and figures
 * are read separately; each answer is stored in a member and followed by ciz, which builds the
 * boxes anew from whatever is there. Choosing a week or place raises a counter, and period or
 * figure answers carrying an older number are dropped. Saving writes the program and then raises a
 * shared signal, on which the program is read again. Days are counted from midnight at UTC+3
 * whatever the machine's zone.
 */
#include "ortak/teslim/kurye_haftalik_mesai.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/mesai/mesai_programi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "platform/hatalar.h"
#include "tema/tema.h"
#include "veri/mesai_islem.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace kurye_haftalik_mesai {
namespace {

// A day and the three hours of UTC+3, in milliseconds. Adding kUc to an epoch time and reading the
// result as UTC gives the wall clock at that offset.
constexpr qint64 kGun = 86400000;
constexpr qint64 kUc = 10800000;

// Empty means the system clock. One source serves all widgets of this kind.
std::function<qint64()> &saatKaynagi() {
  static std::function<qint64()> s;
  return s;
}
qint64 suan() { return saatKaynagi() ? saatKaynagi()() : QDateTime::currentMSecsSinceEpoch(); }
// Read when a widget is built, so a changed value does not reach timers that already run.
int &tikAraligi() {
  static int ms = 60000;
  return ms;
}

// Division rounded down, where C++ rounds towards zero: -90000 by 60000 gives -2 and not -1.
// gunHesabi needs it for people who come early or leave early.
qint64 tabanBol(qint64 a, qint64 b) {
  qint64 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

// Start of the Monday at UTC+3, k weeks away from the week of ms. The time is shifted, cut to the
// day, moved back by w - 1 days and shifted back. For ms = 0, a Thursday, w is 4 and the result is
// -3 days less 3 hours, -270000000.
qint64 pazartesi(qint64 ms, int k) {
  const qint64 kaymis = ms + kUc;
  const int w = QDateTime::fromMSecsSinceEpoch(kaymis, Qt::UTC).date().dayOfWeek();
  return (kaymis / kGun) * kGun - qint64(w - 1) * kGun - kUc + qint64(k) * 604800000LL;
}

// In this form the order of the texts is the order of the dates, and plan and gunKutusu compare
// them as texts.
QString tarih(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms + kUc, Qt::UTC).date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString saat(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms + kUc, Qt::UTC).toString(QStringLiteral("HH:mm"));
}

// Minutes since midnight, "9:30" gives 570; nothing when the trimmed text lacks the form of one or
// two digits, a colon and two digits.
std::optional<int> dakika(const QString &metin) {
  static const QRegularExpression d(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
  const auto m = d.match(metin.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toInt() * 60 + m.captured(2).toInt();
}

// Hours and minutes with the seconds cut off: 5430000 gives "1 sa 30 dk".
QString sure(qint64 ms) {
  return QString::number(ms / 3600000) + QStringLiteral(" sa ") + QString::number((ms % 3600000) / 60000) +
         QStringLiteral(" dk");
}

QString gecMetni(int dk) { return QStringLiteral(" \u2212") + QString::number(dk) + QStringLiteral(" dk"); }
QString mesaiMetni(int dk) {
  return QStringLiteral(" +") + QString::number(dk) + QStringLiteral(" dk mesai");
}

// The planned hours as recorded with the work periods: the first one whose program has the form
// "09:00-18:00" decides, others are passed over.
std::optional<QPair<QString, QString>> oturumPlani(const QList<PlanOturumu> &oturumlar) {
  static const QRegularExpression d(QStringLiteral("^(\\d{1,2}:\\d{2})-(\\d{1,2}:\\d{2})$"));
  for (const auto &o : oturumlar) {
    const auto m = d.match(o.program);
    if (m.hasMatch()) return QPair<QString, QString>(m.captured(1), m.captured(2));
  }
  return std::nullopt;
}

// Compares one day's plan with its work periods. Without periods only the status text and the two
// flags are filled. Several periods are taken as one span, from the earliest start to the latest
// end, so a gap between them does not show.
GunHesabi gunHesabi(qint64 gunBasi, bool gecmis, const std::optional<QPair<QString, QString>> &plan,
                    const QList<PlanOturumu> &oturumlar) {
  GunHesabi h;
  h.planli = plan.has_value();
  h.kayitVar = !oturumlar.isEmpty();
  std::optional<int> bas, bit;
  if (plan) {
    bas = dakika(plan->first);
    bit = dakika(plan->second);
    // An end not later than the start lies on the next day: 22:00 to 06:00 becomes 1320 to 1800,
    // so that the overtime is measured from the following morning.
    if (bas && bit && *bas >= *bit) *bit += 1440;
    h.durum = plan->first + QStringLiteral(" – ") + plan->second;
  } else if (gecmis) {
    // A past day without a plan is told apart by whether any work was recorded; a day still to
    // come just has no shift.
    h.durum = oturumlar.isEmpty() ? QStringLiteral("Kayıt yok") : QStringLiteral("Programsız");
  } else {
    h.durum = QStringLiteral("Mesai yok");
  }
  if (oturumlar.isEmpty()) return h;
  qint64 ilk = oturumlar.first().baslangic, son = oturumlar.first().bitis;
  for (const auto &o : oturumlar) {
    ilk = std::min(ilk, o.baslangic);
    son = std::max(son, o.bitis);
    h.suruyor = h.suruyor || o.acik;
  }
  // Whole minutes after the planned start, negative when early. With a plan of 09:00, 09:07:30
  // gives 7 and 08:59:30 gives -1.
  if (bas) h.gecDakika = int(tabanBol(ilk - (gunBasi + qint64(*bas) * 60000), 60000));
  // No overtime while a period is still open, because its end is not final.
  if (bit && !h.suruyor) h.mesaiDakika = int(tabanBol(son - (gunBasi + qint64(*bit) * 60000), 60000));
  h.giris = saat(ilk);
  h.cikis = h.suruyor ? QStringLiteral("sürüyor") : saat(son);
  return h;
}

}  // namespace kurye_haftalik_mesai

namespace khm = kurye_haftalik_mesai;

// ---------------------------------------------------------------------------

void KuryeHaftalikMesai::saatAyarla(std::function<qint64()> saat) { khm::saatKaynagi() = std::move(saat); }
void KuryeHaftalikMesai::aralikAyarla(int ms) { khm::tikAraligi() = ms; }

// Builds the frame that stays, then starts the reads. These come last because each can end in ciz,
// which touches all the widgets made before. The side panel may be null; otherwise it joins the
// layout beside the week.
KuryeHaftalikMesai::KuryeHaftalikMesai(QString firmaKodu, QString tel, QWidget *yanPanel, bool acik,
                                       QWidget *ust)
    : QWidget(ust), f_(std::move(firmaKodu)), tel_(std::move(tel)), yanPanel_(yanPanel), acik_(acik) {
  setObjectName(QStringLiteral("kuryeHaftalikMesai"));
  // Must be set before anything is drawn, as hafta0 and the test for today are worked out from it.
  simdi_ = khm::suan();
  auto *kart = new QFrame(this);
  ogeler::rol(kart, ogeler::Rol::kart);
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  dis->addWidget(kart);
  auto *v = new QVBoxLayout(kart);
  baslik_ = new QPushButton(kart);
  baslik_->setObjectName(QStringLiteral("mesaiBasligi"));
  ogeler::rol(baslik_, ogeler::Rol::duz, QStringLiteral("text-align:left;font-weight:700;"));
  connect(baslik_, &QPushButton::clicked, this, [this] { acikAyarla(!acik_); });
  v->addWidget(baslik_);
  govde_ = new QWidget(kart);
  v->addWidget(govde_);
  auto *gv = new QVBoxLayout(govde_);
  gv->setContentsMargins(0, 0, 0, 0);

  auto *yanYanaAlani = new QWidget(govde_);
  yanYana_ = new QBoxLayout(QBoxLayout::TopToBottom, yanYanaAlani);
  yanYana_->setContentsMargins(0, 0, 0, 0);
  haftaAlani_ = new QWidget(yanYanaAlani);
  auto *hv = new QVBoxLayout(haftaAlani_);
  hv->setContentsMargins(0, 0, 0, 0);
  // The header row stays; the message and the days are drawn anew.
  auto *satir = new QHBoxLayout;
  haftaNo_ = new QLabel(haftaAlani_);
  haftaNo_->setObjectName(QStringLiteral("haftaNo"));
  ogeler::rol(haftaNo_, ogeler::Rol::metin, QStringLiteral("font-weight:700;"));
  satir->addWidget(haftaNo_);
  yerSecimi_ = new QComboBox(haftaAlani_);
  yerSecimi_->setObjectName(QStringLiteral("yerSecimi"));
  connect(yerSecimi_, &QComboBox::currentIndexChanged, this, [this](int i) {
    // Filling the box changes its index as well. Without the flag every redraw could count as a
    // choice, start a new read and so draw again.
    if (yerDolduruluyor_ || i < 0) return;
    yerSec(yerSecimi_->itemData(i).toString());
  });
  satir->addWidget(yerSecimi_);
  satir->addStretch(1);
  // The target week is a function, asked at the click, so that the step is counted from the week
  // shown then.
  const auto haftaDugmesi = [this, satir](const QString &metin, const QString &ad,
                                          std::function<int()> hedef) {
    auto *b = new QPushButton(metin, haftaAlani_);
    b->setObjectName(ad);
    ogeler::rol(b, ogeler::Rol::sessiz);
    connect(b, &QPushButton::clicked, this, [this, hedef] { haftaSec(hedef()); });
    satir->addWidget(b);
    return b;
  };
  haftaDugmesi(QStringLiteral("‹ Önceki hafta"), QStringLiteral("oncekiHafta"),
               [this] { return hafta_ - 1; });
  buHafta_ = haftaDugmesi(QStringLiteral("Bu hafta"), QStringLiteral("buHafta"), [] { return 0; });
  haftaDugmesi(QStringLiteral("Sonraki hafta ›"), QStringLiteral("sonrakiHafta"),
               [this] { return hafta_ + 1; });
  hv->addLayout(satir);
  icerik_ = new QWidget(haftaAlani_);
  icerikDuzeni_ = new QVBoxLayout(icerik_);
  icerikDuzeni_->setContentsMargins(0, 0, 0, 0);
  hv->addWidget(icerik_);
  yanYana_->addWidget(haftaAlani_, 1);
  if (yanPanel_) yanYana_->addWidget(yanPanel_, 1);
  gv->addWidget(yanYanaAlani);
  ozet_ = new QLabel(govde_);
  ozet_->setObjectName(QStringLiteral("haftaOzeti"));
  ozet_->setTextFormat(Qt::RichText);
  ozet_->setWordWrap(true);
  gv->addWidget(ozet_);

  // Opening: the places, the program stream, the save signal, the tick, the week.
  yerleriOku();
  akis_ = Mesai::programDinle(f_, tel_);
  // The stream can deliver after the widget is gone, hence the guard in the callback.
  QPointer<KuryeHaftalikMesai> ben(this);
  akis_->dinle(
      [ben](const mesai::CozulmusProgram &p) {
        if (!ben) return;
        ben->program_ = p;
        ben->ciz();
      },
      [](std::exception_ptr) {
        // Stream errors are ignored: the last program stays shown.
      });
  // The signal is shared, so a program saved by another widget brings a fresh read here too.
  kayitBaglantisi_ = connect(&mesai_programi::programKaydedildi(), &GozlenenSayac::degisti, this,
                             [this](int) { programiOku(); });
  tik_ = new QTimer(this);
  tik_->setInterval(khm::tikAraligi());
  // Moves the clock on and redraws, so that the box of today and the editable days follow the
  // date. Nothing is read.
  connect(tik_, &QTimer::timeout, this, [this] {
    simdi_ = khm::suan();
    ciz();
  });
  tik_->start();
  haftayiOku();
}

KuryeHaftalikMesai::~KuryeHaftalikMesai() {
  // Closing order: the program stream, the tick, the save signal, the editor.
  if (akis_) akis_->iptal();
  akis_.reset();
  if (tik_) tik_->stop();
  disconnect(kayitBaglantisi_);
  duzenKapat();
}

void KuryeHaftalikMesai::acikAyarla(bool a) {
  acik_ = a;
  ciz();
}

// Start of the shown week. It follows simdi_, which the tick moves, so the readers take it once
// and pass it on.
qint64 KuryeHaftalikMesai::hafta0() const { return khm::pazartesi(simdi_, hafta_); }

// With an empty secili_, the arrival of outside places also changes what is shown, since seciliYer
// then falls back to the first of them.
QCoro::Task<> KuryeHaftalikMesai::yerleriOku() {
  QPointer<KuryeHaftalikMesai> ben(this);
  kurye_gorev_okuma::MesaiYerleri y = co_await kurye_gorev_okuma::mesaiYerleri(f_, tel_);
  if (!ben) co_return;
  dislar_ = std::move(y.dislar);
  havuzlar_ = std::move(y.havuzlar);
  ciz();
}

// Runs after each save signal, so that the new hours appear without waiting for the stream.
QCoro::Task<> KuryeHaftalikMesai::programiOku() {
  QPointer<KuryeHaftalikMesai> ben(this);
  mesai::CozulmusProgram p;
  try {
    p = co_await Mesai::programHam(f_, tel_);
  } catch (...) {
    co_return;  // the program stays as the stream last gave it
  }
  if (!ben) co_return;
  program_ = p;
  ciz();
}

// Starts both reads of the week side by side under one number and one start time. The figures are
// cleared because they are stored by position and would appear under the wrong dates. The periods
// can stay, as gunKutusu picks them by their start time.
QCoro::Task<> KuryeHaftalikMesai::haftayiOku() {
  const int n = ++sayac_;
  const qint64 m = hafta0();
  rakamlar_.reset();
  ciz();
  oturumlariOku(n, m, secili_);
  rakamlariOku(n, m);
  co_return;
}

// Reads the periods for the chosen place. The parameters are copies, which keeps them valid across
// the wait.
QCoro::Task<> KuryeHaftalikMesai::oturumlariOku(int n, qint64 m, QString secili) {
  QPointer<KuryeHaftalikMesai> ben(this);
  const QString f = f_, tel = tel_;
  QList<PlanOturumu> l;
  try {
    if (secili.startsWith(QLatin1String("havuz:"))) {
      // 648000000 ms are seven days and twelve hours, so the range reaches half a day past the
      // week.
      l = co_await kurye_gorev_okuma::havuzOturumlari(f, tel, secili, m, m + 648000000);
    } else {
      // This read covers the whole firm, so the courier is picked out by phone number below.
      const auto hepsi = co_await MesaiPlaniVerisi::oturumlar(f, m, m + 648000000);
      for (const auto &p : hepsi)
        if (p.tel == tel) l << p;
    }
  } catch (...) {
    co_return;  // a failed read keeps the periods shown before
  }
  // A later choice has raised the counter, and this answer belongs to a week or place no longer
  // chosen.
  if (!ben || n != ben->sayac_) co_return;
  oturumlar_ = l;
  ciz();
}

namespace {
// Shared by the seven reads of one week: a slot for each day, and the number of reads still out.
// The last holder of the pointer frees it.
struct RakamDurumu {
  QList<std::optional<kurye_gorev_okuma::GunRakami>> rakamlar =
      QList<std::optional<kurye_gorev_okuma::GunRakami>>(7);
  int kalan = 7;
};

// Parameters, not captures: they live in the coroutine's frame.
QCoro::Task<> gunRakamiOku(QString f, QString tel, qint64 bas, int i, std::shared_ptr<RakamDurumu> d,
                           std::function<void()> bitti) {
  try {
    d->rakamlar[i] = co_await kurye_gorev_okuma::gunRakamiOku(f, tel, bas, bas + 86400000);
  } catch (...) {
    d->rakamlar[i].reset();  // that day shows no figures and counts 0
  }
  // Stands outside the try so that a failed day is counted too; otherwise the remaining days would
  // wait for it forever.
  if (--d->kalan == 0) bitti();
}
}  // namespace

// Starts the seven day reads without waiting between them. They may finish in any order, as each
// writes only its own slot, and the last one hands over the whole week at once, which gives one
// redraw instead of seven.
QCoro::Task<> KuryeHaftalikMesai::rakamlariOku(int n, qint64 m) {
  auto d = std::make_shared<RakamDurumu>();
  QPointer<KuryeHaftalikMesai> ben(this);
  const auto bitti = [ben, n, d] {
    if (!ben || n != ben->sayac_) return;
    ben->rakamlar_ = d->rakamlar;
    ben->ciz();
  };
  for (int i = 0; i < 7; ++i) gunRakamiOku(f_, tel_, m + qint64(i) * 86400000, i, d, bitti);
  co_return;
}

// The chosen outside place, or null for the own record and for pools. A value that matches
// nothing, such as an empty one, falls to the first outside place if there is one. The pointer
// leads into dislar_ and must not be held across a wait, since yerleriOku replaces that list.
const khm::DisProgram *KuryeHaftalikMesai::seciliYer() const {
  for (const auto &p : dislar_)
    if (p.firma == secili_) return &p;
  if (!dislar_.isEmpty() && secili_ != QLatin1String("kendi") && !secili_.startsWith(QLatin1String("havuz:")))
    return &dislar_.first();
  return nullptr;
}

// The program behind the boxes. Nothing is returned for a pool that is not in the list.
std::optional<mesai::CozulmusProgram> KuryeHaftalikMesai::gosterilen() const {
  if (const auto *s = seciliYer()) return s->program;
  if (secili_.startsWith(QLatin1String("havuz:"))) {
    for (const auto &h : havuzlar_)
      if (QStringLiteral("havuz:") + h.kod == secili_) return h.program;
    return std::nullopt;
  }
  return program_;
}

// Outside places and pools can only be looked at; gunKutusu then leaves out the buttons for
// writing.
bool KuryeHaftalikMesai::salt() const { return seciliYer() || secili_.startsWith(QLatin1String("havuz:")); }

// Follows the same fallback as seciliYer, so that the box names the place whose program is shown.
QString KuryeHaftalikMesai::yerDegeri() const {
  if (const auto *s = seciliYer()) return s->firma;
  return secili_.isEmpty() ? QStringLiteral("kendi") : secili_;
}

// Planned hours of a day, or nothing for a day off or a date the program does not cover. gun finds
// the entry by weekday name, tarih decides whether the program holds on that date.
std::optional<QPair<QString, QString>> KuryeHaftalikMesai::plan(const QString &gun,
                                                                const QString &tarih) const {
  const auto g = gosterilen();
  if (!g) return std::nullopt;
  const QString bugun = khm::tarih(simdi_);
  if (g->sureli) {
    // A program with a term holds on its first and its last day as well.
    if (tarih < g->sureli->bas || tarih > g->sureli->bit) return std::nullopt;
  } else if (!ekip_ortak::ufukIcinde(tarih, bugun)) {
    return std::nullopt;
  }
  const auto it = g->gunler.find(gun);
  // "izin" in the place of the start time marks a day off.
  if (it == g->gunler.end() || it->baslangic == QLatin1String("izin")) return std::nullopt;
  return QPair<QString, QString>(it->baslangic, it->bitis);
}

// Empty until the figures are there. A day whose read failed adds nothing. ciz cuts the first six
// characters, "Hafta:", to set them in bold, so the opening of this text and that cut must change
// together.
QString KuryeHaftalikMesai::haftaOzeti() const {
  if (!rakamlar_) return {};
  double mesaiMs = 0, molaMs = 0, paket = 0, tutar = 0, kazanc = 0;
  for (const auto &g : *rakamlar_) {
    const kurye_gorev_okuma::GunRakami r = g.value_or(kurye_gorev_okuma::GunRakami{});
    mesaiMs += r.mesaiMs;
    molaMs += r.molaMs;
    paket += r.paket;
    tutar += r.tutar;
    kazanc += r.kazanc;
  }
  QString m = QStringLiteral("Hafta: mesai ") + khm::sure(json::tamKisim(mesaiMs).value_or(0)) +
              QStringLiteral(" · mola ") + khm::sure(json::tamKisim(molaMs).value_or(0)) +
              QStringLiteral(" · ") + deger::gercekMetni(paket) + QStringLiteral(" paket · ") +
              para::metin(tutar);
  // Tested against zero and not for being positive, so a negative sum is shown too.
  if (kazanc != 0) m += QStringLiteral(" · kazanç ") + para::metin(kazanc);
  return m;
}

// The open editor belongs to a day of the week being left, so it is closed first; the message goes
// as well.
void KuryeHaftalikMesai::haftaSec(int hafta) {
  duzenKapat();
  hafta_ = hafta;
  mesaj_.clear();
  haftayiOku();
}

void KuryeHaftalikMesai::yerSec(const QString &deger) {
  duzenKapat();
  secili_ = deger;
  haftayiOku();
}

// Opens the editor for one day, filled with its planned hours or with 09:00 and 18:00. The fields
// are made without a parent; the redraw puts them into the box of that day.
void KuryeHaftalikMesai::duzenle(const QString &gun) {
  duzenKapat();
  duzenGun_ = gun;
  const auto p = plan(gun, khm::tarih(hafta0() + qint64(gunler().indexOf(gun)) * 86400000));
  basAlani_ = new QLineEdit(p ? p->first : QStringLiteral("09:00"));
  basAlani_->setObjectName(QStringLiteral("basAlani"));
  basAlani_->setPlaceholderText(QStringLiteral("09:00"));
  bitAlani_ = new QLineEdit(p ? p->second : QStringLiteral("18:00"));
  bitAlani_->setObjectName(QStringLiteral("bitAlani"));
  bitAlani_->setPlaceholderText(QStringLiteral("18:00"));
  for (auto *a : {basAlani_, bitAlani_}) a->setMaximumWidth(80);
  ciz();
}

// Takes the fields out of their box before the next redraw discards it. They are deleted later
// because the call may come from an event still being handled, and the pointers are cleared so
// that gunKutusu does not use them. A second call does nothing.
void KuryeHaftalikMesai::duzenKapat() {
  if (duzenGun_.isEmpty() && !basAlani_) return;
  duzenGun_.clear();
  for (auto *a : {basAlani_, bitAlani_})
    if (a) {
      a->hide();
      a->setParent(nullptr);
      a->deleteLater();
    }
  basAlani_ = bitAlani_ = nullptr;
}

// Writes one day's hours, or makes it a day off when saatler is empty. The server takes the
// program as a whole, so the current one is copied, changed in that day and sent. The base is
// program_, the own record, whatever place is shown.
QCoro::Task<> KuryeHaftalikMesai::yaz(QString gun, std::optional<QPair<QString, QString>> saatler) {
  if (!program_) co_return;
  if (saatler && (!khm::dakika(saatler->first) || !khm::dakika(saatler->second))) {
    mesaj_ = QStringLiteral("Saatleri SS:DD biçiminde yazın (ör. 09:00).");
    ciz();
    co_return;
  }
  QMap<QString, mesai::GunSaati> kopya;
  // Days off are left out of the copy, so from here on a missing day means a day without work.
  for (auto it = program_->gunler.begin(); it != program_->gunler.end(); ++it)
    if (it->baslangic != QLatin1String("izin")) kopya.insert(it.key(), *it);
  if (saatler)
    kopya.insert(gun, mesai::GunSaati{saatler->first.trimmed(), saatler->second.trimmed()});
  else
    kopya.remove(gun);
  // The redraw turns the buttons for saving and for a day off grey, which keeps a second write
  // from starting while this one runs.
  kaydediliyor_ = true;
  mesaj_.clear();
  ciz();
  // What is needed later is copied now: the widget may be gone, and program_ replaced by the
  // stream, before the write ends.
  QPointer<KuryeHaftalikMesai> ben(this);
  const QString f = f_, tel = tel_;
  const auto sureli = program_->sureli;
  QString hata;
  bool tamam = false;
  try {
    if (sureli) {
      QList<QPair<QString, mesai::GunSaati>> l;
      // Goes through gunler() to send the days in week order; the map would give them sorted by
      // name. The term and its hakedis go back as they were.
      for (const auto &g : gunler())
        if (kopya.contains(g)) l << qMakePair(g, kopya.value(g));
      co_await Mesai::sureliYaz(f, tel, sureli->bas, sureli->bit, l, sureli->hakedis);
    } else {
      mesai::HaftalikProgram p;
      for (const auto &g : gunler()) {
        if (kopya.contains(g))
          p.insert(g, MesaiGunu{kopya.value(g).baslangic, kopya.value(g).bitis, false, std::nullopt});
        else
          p.insert(g, MesaiGunu{QStringLiteral("09:00"), QStringLiteral("18:00"), true, std::nullopt});
      }
      co_await Mesai::programiKaydet(f, tel, p);
    }
    tamam = true;
  } catch (const ArkaUcHatasi &h) {
    hata = h.mesaj;
  } catch (const std::exception &h) {
    hata = QString::fromUtf8(h.what());
  }
  if (tamam) {
    // Raised even if this widget is gone, because other widgets listen to it as well.
    mesai_programi::programKaydedildi().artir();
    if (ben) {
      ben->duzenKapat();
      ben->mesaj_ = gun + QStringLiteral(" kaydedildi; mesai planına ve kuryeye yansıdı (her hafta ") + gun +
                    QStringLiteral(" için geçerli).");
    }
  } else if (ben) {
    // The text after the marker is meant for the user: "x MESAI_CAKISMASI: dolu" is shown as
    // "dolu". Otherwise "Exception: ", 11 characters, is cut out if present. The editor stays open
    // after a failure, with what was typed.
    const QString isaret = QStringLiteral("MESAI_CAKISMASI:");
    const qsizetype i = hata.indexOf(isaret);
    if (i >= 0)
      ben->mesaj_ = hata.mid(i + isaret.size()).trimmed();
    else if (const qsizetype e = hata.indexOf(QLatin1String("Exception: ")); e >= 0)
      ben->mesaj_ = hata.remove(e, 11);
    else
      ben->mesaj_ = hata;
  }
  if (!ben) co_return;
  kaydediliyor_ = false;
  ciz();
}

void KuryeHaftalikMesai::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  yerlesimiAyarla();
}

// Week and side panel stand side by side from 860 pixels on and below each other when narrower.
// The direction is set only on a change, which spares a new layout at each resize step and redraw.
void KuryeHaftalikMesai::yerlesimiAyarla() {
  const auto yon = width() >= 860 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (yanYana_->direction() != yon) yanYana_->setDirection(yon);
}

// Outside places come first, then the pools; the own record is offered only when there is no
// outside place. The data of each entry is the value that yerSec stores in secili_.
void KuryeHaftalikMesai::yerSecimiDoldur() {
  QList<QPair<QString, QString>> ogeler;
  for (qsizetype i = 0; i < dislar_.size(); ++i)
    ogeler << qMakePair(i == 0 ? dislar_[i].firmaAd : dislar_[i].firmaAd + QStringLiteral(" · 2. mesai"),
                        dislar_[i].firma);
  for (const auto &h : havuzlar_) {
    const QString &kod = h.kod;
    const QString &ad = h.ad;
    ogeler << qMakePair(kod == QLatin1String("ILAN") ? ad : QStringLiteral("Havuz: ") + ad,
                        QStringLiteral("havuz:") + kod);
  }
  if (dislar_.isEmpty()) ogeler << qMakePair(QStringLiteral("Kendi kaydı"), QStringLiteral("kendi"));
  // Must cover both the filling and the setting of the index, as either can send the change
  // signal.
  yerDolduruluyor_ = true;
  // Filled anew only when the entries changed, so that a redraw leaves an
  // open list alone.
  bool ayni = yerSecimi_->count() == ogeler.size();
  for (int i = 0; ayni && i < ogeler.size(); ++i)
    ayni =
        yerSecimi_->itemText(i) == ogeler[i].first && yerSecimi_->itemData(i).toString() == ogeler[i].second;
  if (!ayni) {
    yerSecimi_->clear();
    for (const auto &[etiket, deger] : ogeler) yerSecimi_->addItem(etiket, deger);
  }
  // An unknown value gives -1 from findData, which is raised to the first entry.
  yerSecimi_->setCurrentIndex(std::max(0, yerSecimi_->findData(yerDegeri())));
  yerSecimi_->setVisible(!dislar_.isEmpty() || !havuzlar_.isEmpty());
  yerDolduruluyor_ = false;
}

// Builds the box of day i, counted from Monday. Past days show what was recorded and offer no
// buttons, today and later days show the program.
QWidget *KuryeHaftalikMesai::gunKutusu(int i, QWidget *ust) {
  using ogeler::Rol;
  const QString gun = gunler()[i];
  const qint64 d = hafta0() + qint64(i) * 86400000;
  const QString t = khm::tarih(d);
  const QString bugun = khm::tarih(simdi_);
  const bool gecmis = t < bugun;
  QList<PlanOturumu> gunun;
  // A period belongs to the day on which it starts, so a night shift from 22:00 to 06:00 appears
  // once, on its first day.
  for (const auto &o : oturumlar_)
    if (o.baslangic >= d && o.baslangic < d + 86400000) gunun << o;
  // Past days take the plan stored with their periods, so that later changes of the program do not
  // alter them.
  const auto p = gecmis ? khm::oturumPlani(gunun) : plan(gun, t);
  const auto h = khm::gunHesabi(d, gecmis, p, gunun);

  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("gun_") + QString::number(i));
  k->setProperty("tarih", t);
  k->setProperty("durum", h.durum);
  k->setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(k,
              t == bugun ? ogeler::Rol::kalinMarkaCerceve
              : gecmis   ? ogeler::Rol::zeminCerceve
                         : ogeler::Rol::inceCerceve,
              QStringLiteral("QFrame#%1{border-radius:8px;}").arg(k->objectName()));
  auto *v = new QVBoxLayout(k);
  v->setSpacing(4);
  auto *ust1 = new QHBoxLayout;
  auto *ad = new QLabel(gun, k);
  ogeler::rol(ad, gecmis ? Rol::ikincil : Rol::metin, QStringLiteral("font-weight:600;"));
  ust1->addWidget(ad);
  ust1->addStretch(1);
  auto *durum = new QLabel(h.durum, k);
  durum->setObjectName(QStringLiteral("gunDurumu"));
  ogeler::rol(durum, h.planli && !gecmis ? Rol::metin : Rol::ikincil);
  ust1->addWidget(durum);
  v->addLayout(ust1);

  if (h.kayitVar) {
    auto *g = new QHBoxLayout;
    auto *ge = new QLabel(QStringLiteral("Giriş"), k);
    ogeler::rol(ge, Rol::ikincil);
    g->addWidget(ge);
    // Early arrival gives a negative number and less than a minute gives 0; neither is marked.
    auto *gs = new QLabel(h.giris + (h.gecDakika >= 1 ? khm::gecMetni(h.gecDakika) : QString()), k);
    gs->setObjectName(QStringLiteral("giris"));
    gs->setProperty("gec", h.gecDakika >= 1);
    ogeler::rol(gs, h.gecDakika >= 1 ? Rol::hata : Rol::metin);
    g->addStretch(1);
    g->addWidget(gs);
    v->addLayout(g);
    auto *c = new QHBoxLayout;
    auto *ce = new QLabel(QStringLiteral("Çıkış"), k);
    ogeler::rol(ce, Rol::ikincil);
    c->addWidget(ce);
    auto *cs = new QLabel(h.cikis + (h.mesaiDakika >= 1 ? khm::mesaiMetni(h.mesaiDakika) : QString()), k);
    cs->setObjectName(QStringLiteral("cikis"));
    cs->setProperty("mesai", h.mesaiDakika >= 1);
    ogeler::rol(cs, h.mesaiDakika >= 1 ? Rol::markaMetni : Rol::metin);
    c->addStretch(1);
    c->addWidget(cs);
    v->addLayout(c);
  }

  if (rakamlar_) {
    const auto &g = (*rakamlar_)[i];
    const kurye_gorev_okuma::GunRakami r = g.value_or(kurye_gorev_okuma::GunRakami{});
    const double mesaiMs = r.mesaiMs, paket = r.paket;
    // A day whose read failed has no entry and shows no line, just like a day without work and
    // packages.
    if (g && (mesaiMs > 0 || paket > 0)) {
      QStringList l;
      if (mesaiMs > 0) l << QStringLiteral("mesai ") + khm::sure(json::tamKisim(mesaiMs).value_or(0));
      if (const double mola = r.molaMs; mola > 0)
        l << QStringLiteral("mola ") + khm::sure(json::tamKisim(mola).value_or(0));
      if (paket > 0) l << deger::gercekMetni(paket) + QStringLiteral(" paket");
      if (const double tutar = r.tutar; tutar > 0) l << para::metin(tutar);
      if (const double kazanc = r.kazanc; kazanc != 0) l << QStringLiteral("kazanç ") + para::metin(kazanc);
      auto *rl = new QLabel(l.join(QStringLiteral(" · ")), k);
      rl->setObjectName(QStringLiteral("gunRakamlari"));
      rl->setWordWrap(true);
      ogeler::rol(rl, Rol::ikincil, QStringLiteral("font-size:11px;"));
      v->addWidget(rl);
    }
  }

  if (!gecmis) {
    auto *a = new QHBoxLayout;
    // The same two fields move from the old box into the new one at each redraw, so typed text
    // outlives the tick.
    if (duzenGun_ == gun && basAlani_ && bitAlani_) {
      a->addWidget(basAlani_);
      a->addWidget(new QLabel(QStringLiteral("–"), k));
      a->addWidget(bitAlani_);
      auto *kaydet = new QPushButton(QStringLiteral("Kaydet"), k);
      kaydet->setObjectName(QStringLiteral("kaydet"));
      kaydet->setEnabled(!kaydediliyor_);
      ogeler::rol(kaydet, Rol::birincil);
      connect(kaydet, &QPushButton::clicked, this, [this, gun] {
        yaz(gun, QPair<QString, QString>(basAlani_->text().trimmed(), bitAlani_->text().trimmed()));
      });
      a->addWidget(kaydet);
      auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), k);
      vazgec->setObjectName(QStringLiteral("vazgec"));
      ogeler::rol(vazgec, Rol::sessiz);
      connect(vazgec, &QPushButton::clicked, this, [this] {
        duzenKapat();
        ciz();
      });
      a->addWidget(vazgec);
    } else if (!salt()) {
      auto *yazD = new QPushButton(p ? QStringLiteral("Değiştir") : QStringLiteral("Mesai yaz"), k);
      yazD->setObjectName(QStringLiteral("mesaiYaz"));
      ogeler::rol(yazD, Rol::cizgili);
      connect(yazD, &QPushButton::clicked, this, [this, gun] { duzenle(gun); });
      a->addWidget(yazD);
      // Only a day with planned hours can be turned into a day off.
      if (p) {
        auto *izin = new QPushButton(QStringLiteral("İzin yap"), k);
        izin->setObjectName(QStringLiteral("izinYap"));
        izin->setEnabled(!kaydediliyor_);
        ogeler::rol(izin, Rol::tehlikeCizgi);
        connect(izin, &QPushButton::clicked, this, [this, gun] { yaz(gun, std::nullopt); });
        a->addWidget(izin);
      }
    }
    a->addStretch(1);
    v->addLayout(a);
  }
  return k;
}

// Redraws everything from the members. The new content is complete before the old is removed: the
// edit fields change parent while gunKutusu runs and are therefore not deleted with the old boxes.
void KuryeHaftalikMesai::ciz() {
  using ogeler::Rol;
  baslik_->setText(QStringLiteral("Mesai programı ") + (acik_ ? QStringLiteral("▴") : QStringLiteral("▾")));
  govde_->setVisible(acik_);
  yerSecimiDoldur();
  yerlesimiAyarla();

  auto *yeni = new QWidget(icerik_);
  auto *v = new QVBoxLayout(yeni);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(8);
  const QDate pzt = QDate::fromString(khm::tarih(hafta0()), QStringLiteral("yyyy-MM-dd"));
  haftaNo_->setText(QString::number(mesai::haftaNo(pzt)) + QStringLiteral(". hafta"));
  buHafta_->setVisible(hafta_ != 0);
  if (!mesaj_.isEmpty()) {
    auto *m = new QLabel(mesaj_, yeni);
    m->setObjectName(QStringLiteral("mesaiMesaji"));
    m->setWordWrap(true);
    ogeler::rol(m, Rol::uyari);
    v->addWidget(m);
  }
  for (int i = 0; i < 7; ++i) v->addWidget(gunKutusu(i, yeni));
  const QString ozet = haftaOzeti();
  // The label reads rich text, so the computed part is escaped and only the heading carries
  // markup.
  ozet_->setText(ozet.isEmpty() ? QString() : QStringLiteral("<b>Hafta:</b>") + ozet.mid(6).toHtmlEscaped());
  ozet_->setVisible(!ozet.isEmpty());
  // The old content goes after the kept pieces moved into the new one.
  while (auto *o = icerikDuzeni_->takeAt(0)) {
    if (o->widget()) bilesenler::cikarSonraSil(o->widget());
    // Removes the layout entry only; its widget was dealt with on the line before.
    delete o;
  }
  icerikDuzeni_->addWidget(yeni);
  Q_EMIT cizildi();
}
