// The routing request editor of a pool member (teslim_ortak_havuz.h).
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ortak.h"
#include "ortak/teslim/teslim_ortak_havuz.h"
#include "ortak/teslim/teslim_ortak_havuz_ekleri.h"
#include "veri/ortak_havuz.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

namespace teslim_ortak_havuz::detail {

// Builds the lasting parts once: the two number fields, the toggle button and the empty container.
// ciz() then fills the container anew after each change of state. Without a stored request or pool
// rules, a null value and an empty map are read instead.
HavuzIstegiDuzenle::HavuzIstegiDuzenle(QString firma, std::optional<Json> istek, std::optional<Json> kurallar,
                                       std::function<void()> sonra, QWidget *ust)
    : QWidget(ust),
      firma_(std::move(firma)),
      k_(ortak_havuz::yonlendirmeKurallari(kurallar ? *kurallar : Json::object())),
      sonra_(std::move(sonra)) {
  const ortak_havuz::Yonlendirme r = ortak_havuz::yonlendirme(istek ? *istek : Json());
  mod_ = r.mod;
  // A request without a mode starts as "tumu", so one of the three radio buttons is ticked from
  // the start.
  if (mod_.isEmpty()) mod_ = QStringLiteral("tumu");
  dolu_ = r.dolu;
  dkAcik_ = r.dk.has_value();
  uzakAcik_ = r.uzakKm.has_value();
  // The field belongs to the editor rather than to the redrawn content, so typed text survives a
  // redraw. The 5 is only a prefill: without a stored value the rule itself stays off.
  dk_ = new QLineEdit(dkAcik_ ? *r.dk : QStringLiteral("5"), this);
  dk_->setObjectName(QStringLiteral("dk"));
  dk_->setFixedWidth(56);
  // A stored "7.5" is shown as "7,5"; sayi() and denetle() turn the comma back into a point before
  // parsing.
  km_ = new QLineEdit(
      uzakAcik_ ? QString(*r.uzakKm).replace(QLatin1Char('.'), QLatin1Char(',')) : QStringLiteral("5"), this);
  km_->setObjectName(QStringLiteral("km"));
  km_->setFixedWidth(64);
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kart = new QFrame(this);
  ogeler::rol(kart, Rol::kart, QStringLiteral("border-radius:8px;"));
  auto *kd = new QVBoxLayout(kart);
  kd->setContentsMargins(10, 6, 10, 8);
  acKapa_ = new QPushButton(kart);
  acKapa_->setObjectName(QStringLiteral("acKapa"));
  ogeler::rol(acKapa_, Rol::duz, QStringLiteral("text-align:left;font-size:13px;"));
  connect(acKapa_, &QPushButton::clicked, this, [this] {
    acik_ = !acik_;
    ciz();
  });
  kd->addWidget(acKapa_);
  ic_ = new QWidget(kart);
  icDuzen_ = new QVBoxLayout(ic_);
  icDuzen_->setContentsMargins(0, 0, 0, 0);
  kd->addWidget(ic_);
  dis->addWidget(kart);
  // The title quotes the distance, so it follows each edit. Only the button's text is set here,
  // because ciz() would take the field out of its row while the user is typing in it.
  connect(km_, &QLineEdit::textChanged, this,
          [this] { acKapa_->setText((acik_ ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + baslik()); });
  ciz();
}

bool HavuzIstegiDuzenle::onceleYok() const { return k_.onceleYok; }
// The result need not be a number when the pool sets no limit, so callers test is_number() before
// comparing. The same holds for enAzUzakKm().
Json HavuzIstegiDuzenle::enCokDk() const { return teslim_ortak::sayi(k_.enCokDk); }
Json HavuzIstegiDuzenle::enAzUzakKm() const { return teslim_ortak::sayi(k_.enAzUzakKm); }

// Accepts a decimal comma, so "7,5" gives 7.5. Empty or unreadable text gives NaN, for which <,
// <=, > and >= are all false; the callers' range checks are written with that in mind.
double HavuzIstegiDuzenle::sayi(const QString &metin) {
  QString t = metin.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  const Json n = teslim_ortak::sayi(Json(json::ss(t)));
  return n.is_number() && !t.isEmpty() ? n.get<double>() : std::nan("");
}

// Any mode other than "tumu" and "secili" gets the last wording. The distance is quoted as typed,
// before any check.
QString HavuzIstegiDuzenle::baslik() const {
  QString ozet = mod_ == QLatin1String("tumu")     ? QStringLiteral("Tüm paketler ortak havuza")
                 : mod_ == QLatin1String("secili") ? QStringLiteral("Yalnız seçtiğim paketler")
                                                   : QStringLiteral("Sabit kuryeler öncelikli");
  if (uzakAcik_)
    ozet += QStringLiteral(" · ") + km_->text() + QStringLiteral(" km'den uzaklar kendi kuryenle");
  return QStringLiteral("Paketlerim havuza nasıl gitsin (") + ozet + QStringLiteral(")");
}

void HavuzIstegiDuzenle::modSec(const QString &mod) {
  mod_ = mod;
  const Json e = enCokDk();
  // With a time limit in the pool, denetle() refuses this mode unless the minutes rule is on, so
  // it is switched on here.
  if (mod == QLatin1String("oncele") && e.is_number()) {
    dkAcik_ = true;
    // The negated test also catches NaN: with a limit of 10, both "15" and an empty field become
    // 10, while "8" stays.
    if (!(sayi(dk_->text()) <= e.get<double>())) dk_->setText(teslim_ortak::yazi(e));
  }
  ciz();
}

void HavuzIstegiDuzenle::doluAyarla(bool a) {
  dolu_ = a;
  ciz();
}
void HavuzIstegiDuzenle::dkAcikAyarla(bool a) {
  dkAcik_ = a;
  ciz();
}
void HavuzIstegiDuzenle::uzakAcikAyarla(bool a) {
  uzakAcik_ = a;
  ciz();
}

// Gives the text of the first failed check, or the request ready to be saved. Minutes and distance
// are parsed up front but judged only when their rule applies, so leftover text in a switched-off
// field does no harm.
std::variant<QString, Json> HavuzIstegiDuzenle::denetle() const {
  const double dk = sayi(dk_->text());
  const double km = sayi(km_->text());
  const bool oncele = mod_ == QLatin1String("oncele");
  const Json e = enCokDk();
  const Json u = enAzUzakKm();
  if (oncele && !dolu_ && !dkAcik_) return QStringLiteral("Öncelikte en az bir kural seçin.");
  // Written as a negated range so that NaN, from empty or unreadable text, is refused too.
  if (oncele && dkAcik_ && !(dk >= 1 && dk <= 240)) return QStringLiteral("Süre 1-240 dk olmalı.");
  if (oncele && onceleYok())
    return QStringLiteral("Bu havuzda kuran işletme \"önce kendi kuryelerim\" seçimine izin vermiyor.");
  // Under a pool limit the "all couriers busy" rule alone is not enough; the minutes must be on
  // and within it. With a limit of 30, 45 is refused and 30 passes.
  if (oncele && e.is_number() && (!dkAcik_ || dk > e.get<double>()))
    return QStringLiteral("Bu havuzda paket en çok ") + teslim_ortak::yazi(e) +
           QStringLiteral(" dk kendi kuryelerinizde tutulabilir.");
  // NaN slips through this comparison and is caught by the negated range check that follows.
  if (uzakAcik_ && u.is_number() && km < u.get<double>())
    return QStringLiteral("Bu havuzda ") + teslim_ortak::yazi(u) +
           QStringLiteral(" km'den yakın paketler havuza verilmeli.");
  if (uzakAcik_ && !(km > 0 && km <= 200)) return QStringLiteral("Uzaklık 0-200 km olmalı.");
  std::optional<Json> uzakKm;
  if (uzakAcik_) {
    QString t = km_->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // The number goes into the request as parsed from the text, without the detour over double
    // used for the checks. Its range is already proved at this point.
    uzakKm = teslim_ortak::sayi(Json(json::ss(t)));
  }
  // The two priority rules are passed on only in "oncele" mode, even if their boxes were ticked
  // earlier. Minutes are rounded to a whole number, so "7,5" is sent as 8.
  return ortak_havuz::yonlendirmeYaz(
      mod_, oncele ? std::optional<bool>(dolu_) : std::nullopt,
      oncele && dkAcik_ ? std::optional<long long>(static_cast<long long>(std::round(dk))) : std::nullopt,
      std::move(uzakKm));
}

void HavuzIstegiDuzenle::kaydetBaslat() {
  if (kaydediliyor_) return;
  mesaj_.clear();
  auto d = denetle();
  if (auto *m = std::get_if<QString>(&d)) {
    mesaj_ = *m;
    ciz();
    return;
  }
  // Set before the redraw, so that the new save button is drawn disabled; the test at the top
  // stops a second start as well.
  kaydediliyor_ = true;
  ciz();
  // The request is copied into the coroutine's own parameter, so it outlives the local result.
  bilesenler::arkada(kaydet(std::get<Json>(d)), this);
}

QCoro::Task<> HavuzIstegiDuzenle::kaydet(Json istek) {
  // The editor may be destroyed while the call is waiting. The guard and the local copy of the
  // firm code let the coroutine go on without touching members until the guard has been tested.
  QPointer<HavuzIstegiDuzenle> ben(this);
  QString firma = firma_;
  QString m;
  bool tamam = true;
  try {
    co_await ortak_havuz::yonlendirmeKaydet(firma, std::move(istek));
  } catch (...) {
    tamam = false;
    // The text must be taken inside the handler, where the current exception is still available.
    // The outcome is carried out in locals because members may be used only after the guard test
    // below.
    m = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  kaydediliyor_ = false;
  if (tamam) {
    mesaj_ = QStringLiteral("Kaydedildi. Değiştirmek için yine buradan düzenleyebilirsiniz.");
    ciz();
    // Runs last, after the flag, message and redraw are settled, so nothing here touches the
    // editor once the caller's code has run.
    if (sonra_) sonra_();
  } else {
    mesaj_ = m.isEmpty() ? QStringLiteral("Kaydedilemedi.") : m;
    ciz();
  }
}

// Rebuilds the title and, when open, the whole content from the member state. Handlers therefore
// change a member and call this instead of adjusting single widgets.
void HavuzIstegiDuzenle::ciz() {
  acKapa_->setText((acik_ ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + baslik());
  // Both fields are taken back and hidden before the layout is emptied; otherwise they would go
  // away with the old content that holds them.
  dk_->setParent(this);
  km_->setParent(this);
  dk_->hide();
  km_->hide();
  bilesenler::duzeniBosalt(icDuzen_);
  ic_->setVisible(acik_);
  if (!acik_) {
    Q_EMIT cizildi();
    return;
  }
  // One widget holds all the new content, so the next redraw has a single item to clear.
  auto *w = new QWidget(ic_);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 4, 0, 0);
  d->setSpacing(6);
  icDuzen_->addWidget(w);
  QStringList kurallar;
  const Json e = enCokDk();
  const Json u = enAzUzakKm();
  if (onceleYok()) kurallar << QStringLiteral("\"önce kendi kuryelerim\" seçilemez");
  if (e.is_number())
    kurallar << QStringLiteral("paket en çok ") + teslim_ortak::yazi(e) +
                    QStringLiteral(" dk kendi kuryelerinizde tutulur");
  if (u.is_number())
    kurallar << teslim_ortak::yazi(u) + QStringLiteral(" km'den yakın paketler havuza verilir");
  if (!kurallar.isEmpty()) {
    auto *s = teslim_ortak_havuz::yazi(
        QStringLiteral("Havuzun kuralları (kuran işletme belirler): ") + kurallar.join(QStringLiteral(" · ")),
        w, Rol::morKutusu, 12);
    s->setObjectName(QStringLiteral("kuralSeridi"));
    s->setContentsMargins(8, 4, 8, 4);
    d->addWidget(s);
  }
  auto *grup = new QButtonGroup(w);
  const bool mecburi = k_.paket == QLatin1String("mecburi");
  // Adds one radio button with an optional note below it. It listens to clicked, not toggled,
  // because toggled would also fire for the button that loses its tick.
  const auto satir = [&](const QString &mod, const QString &etiket, const QString &alt, bool kapali) {
    auto *r = new QRadioButton(etiket, w);
    r->setObjectName(QStringLiteral("mod_") + mod);
    r->setChecked(mod_ == mod);
    r->setEnabled(!kapali);
    ogeler::rol(r, Rol::metin, QStringLiteral("font-weight:600;"));
    grup->addButton(r);
    connect(r, &QRadioButton::clicked, this, [this, mod] { modSec(mod); });
    d->addWidget(r);
    if (!alt.isEmpty()) {
      auto *a = teslim_ortak_havuz::yazi(alt, w, Rol::ikincil, 12);
      a->setContentsMargins(24, 0, 0, 0);
      d->addWidget(a);
    }
  };
  satir(QStringLiteral("tumu"), QStringLiteral("Tüm paketleri ortak havuza al"), {}, false);
  satir(QStringLiteral("oncele"), QStringLiteral("Sabit kuryeleri öncele"), {}, onceleYok());
  // In the other modes the minutes field stays hidden under the editor, keeping its text and its
  // on/off state for a return to this mode.
  if (mod_ == QLatin1String("oncele")) {
    auto *dolu = new QCheckBox(QStringLiteral("Kendi kuryelerimin hepsi doluysa hemen havuza geçsin"), w);
    dolu->setObjectName(QStringLiteral("dolu"));
    dolu->setChecked(dolu_);
    // Connected after setChecked(), so restoring the tick does not call back into ciz() while it
    // is still drawing.
    connect(dolu, &QCheckBox::toggled, this, [this](bool a) { doluAyarla(a); });
    auto *girinti = new QWidget(w);
    auto *gd = new QVBoxLayout(girinti);
    gd->setContentsMargins(24, 0, 0, 0);
    gd->addWidget(dolu);
    auto *dkSatiri = new QHBoxLayout;
    auto *dkKutu = new QCheckBox(QStringLiteral("Kendi kuryem"), girinti);
    dkKutu->setObjectName(QStringLiteral("dkAcik"));
    dkKutu->setChecked(dkAcik_);
    connect(dkKutu, &QCheckBox::toggled, this, [this](bool a) { dkAcikAyarla(a); });
    dkSatiri->addWidget(dkKutu);
    dk_->setEnabled(dkAcik_);
    dkSatiri->addWidget(dk_);
    // The explicit hide() at the start of the redraw would keep the layout from showing the field,
    // so it is shown by hand; the distance field needs the same.
    dk_->show();
    dkSatiri->addWidget(teslim_ortak_havuz::yazi(QStringLiteral("dk içinde almazsa havuza geçsin"), girinti));
    dkSatiri->addStretch(1);
    gd->addLayout(dkSatiri);
    d->addWidget(girinti);
  }
  satir(QStringLiteral("secili"), QStringLiteral("Sadece seçtiğim paketler havuza gitsin"),
        mecburi ? QStringLiteral("Bu havuzu kuran işletme bütün paketlerin havuza gelmesini istiyor.")
                : QStringLiteral(
                      "Paketler kendi kuryelerinizde kalır; Havuz'da \"Ortak havuza at\" dediğiniz paket "
                      "havuza gider."),
        mecburi);
  auto *c = new QFrame(w);
  c->setFrameShape(QFrame::HLine);
  ogeler::rol(c, Rol::kart, QStringLiteral("max-height:1px;border-width:1px 0 0 0;"));
  d->addWidget(c);
  auto *uzak = new QHBoxLayout;
  auto *uzakKutu = new QCheckBox(QStringLiteral("Uzak paketleri kendi kuryenle at:"), w);
  uzakKutu->setObjectName(QStringLiteral("uzakAcik"));
  // The distance rule is drawn for all modes, since denetle() applies it independently of the
  // chosen one.
  uzakKutu->setChecked(uzakAcik_);
  connect(uzakKutu, &QCheckBox::toggled, this, [this](bool a) { uzakAcikAyarla(a); });
  uzak->addWidget(uzakKutu);
  km_->setEnabled(uzakAcik_);
  uzak->addWidget(km_);
  km_->show();
  uzak->addWidget(teslim_ortak_havuz::yazi(QStringLiteral("km'den uzak paketler havuza gitmesin"), w));
  uzak->addStretch(1);
  d->addLayout(uzak);
  auto *alt = new QHBoxLayout;
  auto *kaydet = new QPushButton(QStringLiteral("Kaydet"), w);
  kaydet->setObjectName(QStringLiteral("istekKaydet"));
  ogeler::rol(kaydet, Rol::birincil);
  kaydet->setEnabled(!kaydediliyor_);
  connect(kaydet, &QPushButton::clicked, this, [this] { kaydetBaslat(); });
  alt->addWidget(kaydet);
  // The last message stays through later redraws, such as a change of mode, until a new save
  // starts.
  if (!mesaj_.isEmpty()) {
    auto *m = teslim_ortak_havuz::yazi(mesaj_, w, Rol::koyu, 12);
    m->setObjectName(QStringLiteral("istekMesaji"));
    alt->addWidget(m, 1);
  } else {
    alt->addStretch(1);
  }
  d->addLayout(alt);
  // Sent here and at the early exit for the closed state, so a listener hears of both kinds of
  // redraw.
  Q_EMIT cizildi();
}

}  // namespace teslim_ortak_havuz::detail
