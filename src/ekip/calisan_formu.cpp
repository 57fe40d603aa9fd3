/*
 * Edits one employee record through a form and hands the result to callbacks its owner supplies.
 * The values live in members: six text inputs that outlast redraws, plus strings, flags and the
 * weekly program. ciz() discards the visible body and builds it again from those members, so a
 * change that alters the layout writes its member first and then calls ciz(). Saving runs the
 * field checks, gathers the members into one record and calls the save callback; leaving and
 * coming back go through a second, awaited callback. The free functions at the top format clock
 * times, name the weekdays and read a typed pay.
 */
#include "ekip/calisan_formu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/stok/stok_ogeleri.h"
#include "zemvar/alan_denetimi.h"

namespace calisanlar {

// An instant that json::msMi() refuses is taken as 0, so the result is then the local clock time
// of the epoch, not an empty text.
QString saat(double ms) {
  return QDateTime::fromMSecsSinceEpoch(json::msMi(ms).value_or(0)).toString(QStringLiteral("HH:mm"));
}

// The names are more than labels: gunSatiri() looks them up as keys of the weekly program, so
// another spelling would show a stored working day as "izin". The list is built once and shared by
// reference.
const QStringList &gunAdlari() {
  static const QStringList g{QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
                             QStringLiteral("Perşembe"),  QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
                             QStringLiteral("Pazar")};
  return g;
}

Json ucretOku(const QString &metin) {
  // Read as the field's check reads it ("32.500" is thirty-two thousand
  // five hundred), so that what it lets through is what is stored.
  const std::optional<double> d = alan_denetimi::sayiOku(metin);
  // Unreadable, infinite and not-a-number input all end as 0, so the stored pay is a finite
  // number.
  if (!d || !std::isfinite(*d)) return 0;
  // Below 9e15 a double still holds whole numbers exactly, so the cast loses nothing: 32500.0
  // becomes the integer 32500, while 12.5 falls through and stays a double.
  if (*d == std::trunc(*d) && std::fabs(*d) < 9e15) return qint64(*d);
  return *d;
}

}  // namespace calisanlar

namespace {
// A length of 0 sets no limit of its own and leaves Qt's default; the phone and pay inputs use
// that.
QLineEdit *formMetinGirdisi(const QString &deger, int uzunluk, Qt::InputMethodHints tur, QWidget *ust) {
  auto *e = new QLineEdit(deger, ust);
  if (uzunluk > 0) e->setMaxLength(uzunluk);
  if (tur != Qt::ImhNone) e->setInputMethodHints(tur);
  stok_ortak::girdi(e, QString());
  return e;
}
}  // namespace

// The order matters: the inputs come first because the checks attach to them, then the state
// copied from the record, then the card whose layout holds the body. ciz() comes last, since it
// uses all of these.
CalisanFormu::CalisanFormu(ekip_arka::Calisan kayit, QStringList turler, ekip_ortak::BolumAdlari bolumler,
                           std::function<void()> iptal, Kaydet kaydet, Ayril ayril, QWidget *ust)
    : QWidget(ust),
      kayit_(std::move(kayit)),
      turler_(std::move(turler)),
      bolumler_(std::move(bolumler)),
      iptal_(std::move(iptal)),
      kaydet_(std::move(kaydet)),
      ayril_(std::move(ayril)) {
  setObjectName(QStringLiteral("CalisanFormu"));
  // Reads go through the member, because the constructor's parameter has already been moved from.
  const ekip_arka::Calisan &k = kayit_;
  ad_ = formMetinGirdisi(k.adSoyad, 80, Qt::ImhNone, this);
  ad_->setObjectName(QStringLiteral("adSoyad"));
  tel_ = formMetinGirdisi(k.telefon, 0, Qt::ImhDialableCharactersOnly, this);
  tel_->setObjectName(QStringLiteral("telefon"));
  tc_ = formMetinGirdisi(k.tc, 11, Qt::ImhDigitsOnly, this);
  tc_->setObjectName(QStringLiteral("tc"));
  ucret_ = formMetinGirdisi(k.ucretMetni, 0, Qt::ImhFormattedNumbersOnly, this);
  ucret_->setObjectName(QStringLiteral("ucret"));
  not_ = formMetinGirdisi(k.notlar, 500, Qt::ImhNone, this);
  not_->setObjectName(QStringLiteral("notlar"));
  const QString tur = k.tur;
  tur_ = formMetinGirdisi(tur, 30, Qt::ImhNone, this);
  tur_->setObjectName(QStringLiteral("serbestTur"));
  tur_->setPlaceholderText(QStringLiteral("ör. Temizlik, Güvenlik"));
  // A stored kind that the list does not know opens as free text, so editing such a record keeps
  // its kind instead of silently choosing another.
  yeniTur_ = !tur.isEmpty() && !turler_.contains(tur);
  // The list choice needs a usable value even in free-text mode: the record's own kind if known,
  // otherwise the first known kind, and "Garson" when the list is empty.
  secTur_ = turler_.contains(tur) ? tur : turler_.value(0, QStringLiteral("Garson"));
  // With no known kinds a new record's "Garson" can only be typed freely.
  if (turler_.isEmpty() && !tur.isEmpty()) yeniTur_ = true;
  ucretTuru_ = k.saatlik ? QStringLiteral("saatlik") : QStringLiteral("aylik");
  calisma_ = k.calisma;
  sigorta_ = k.sigortaBaslangic;
  iseBaslama_ = k.iseBaslamaYazisi;
  program_ = k.program;
  ayrilmaTarihi_ = calisanlar::gun(QDate::currentDate());
  for (QLineEdit *e : {ad_, tel_, tc_, ucret_, not_, tur_}) e->hide();
  // Each field is checked as it is typed; "Kaydet" sends nothing while a
  // message stands.
  denetim_ = new AlanDenetimi(this);
  denetim_->ekle(ad_, alan_denetimi::gerekliKurali());
  denetim_->ekle(tel_, alan_denetimi::telefonKurali());
  // The number is optional, so blank input passes. Otherwise one digit from 1 to 9 and ten more
  // are required, 11 in all; "01234567890" is refused for its leading zero. The text is trimmed
  // here just as kaydetBas() trims it.
  denetim_->ekle(tc_, [](const QString &t) {
    const QString s = t.trimmed();
    static const QRegularExpression onBir(QStringLiteral("^[1-9]\\d{10}$"));
    return s.isEmpty() || onBir.match(s).hasMatch() ? QString() : QStringLiteral("TC kimlik no 11 hanedir.");
  });
  denetim_->ekle(ucret_, alan_denetimi::tutarKurali(false));
  // The rule asks yeniTur_ at check time. While a kind is picked from the list this input is
  // hidden and may be empty, and it must not block saving with a message nobody sees.
  denetim_->ekle(tur_, [this](const QString &t) { return yeniTur_ ? alan_denetimi::gerekli(t) : QString(); });

  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *ic = new QWidget(this);
  duzen_ = new QVBoxLayout(ic);
  duzen_->setContentsMargins(0, 0, 0, 0);
  auto *kart = new EkipKart(ic, QMargins(16, 16, 16, 16), true, this);
  dis->addWidget(kart);
  // This is only a first guess from the width before layout; resizeEvent() switches the columns
  // once the real width is known.
  ikiSutun_ = width() >= 600;
  ciz();
}

// The flag is kept as well as applied, because the button is replaced by each redraw and the new
// one reads mesgul_.
void CalisanFormu::mesgulAyarla(bool mesgul) {
  mesgul_ = mesgul;
  if (kaydetDugmesi_) kaydetDugmesi_->setEnabled(!mesgul);
}

// The body is rebuilt only when the width crosses 600 pixels: going from 599 to 600 changes one
// column to two, while going from 700 to 800 redraws nothing.
void CalisanFormu::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  const bool iki = olay->size().width() >= 600;
  if (iki != ikiSutun_) {
    ikiSutun_ = iki;
    ciz();
  }
}

// Wraps an input with its caption above and its check message below. The input is reparented into
// the wrapper, which is how the lasting text inputs enter a new body.
QWidget *CalisanFormu::etiketli(const QString &etiket, QWidget *girdi, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(4);
  auto *e = new QLabel(etiket, w);
  e->setTextFormat(Qt::PlainText);
  ogeler::rol(e, ogeler::Rol::etiket, QStringLiteral("font-size:12px;"));
  d->addWidget(e);
  girdi->setParent(w);
  // Qt hides a widget when its parent changes, so the input has to be shown again explicitly.
  girdi->show();
  d->addWidget(girdi);
  // The message of the typed field (the pay's lies in its row's box).
  QWidget *denetlenen = girdi == ucret_->parentWidget() ? static_cast<QWidget *>(ucret_) : girdi;
  if (QLabel *h = denetim_->etiket(denetlenen, w)) d->addWidget(h);
  return w;
}

// The visible texts carry hidden keys as item data, and the callback receives the key, not the
// text. Nothing is written to the form's state until the user chooses.
QComboBox *CalisanFormu::secim(const QList<QPair<QString, QString>> &secenekler, const QString &deger,
                               bool uyarili, std::function<void(QString)> secildi, QWidget *ust) {
  auto *c = new QComboBox(ust);
  int i = 0, sec = 0;
  for (const auto &[anahtar, metin] : secenekler) {
    c->addItem(metin, anahtar);
    if (anahtar == deger) sec = i;
    ++i;
  }
  // A value that matches no key leaves the index at 0, so the first entry is displayed.
  c->setCurrentIndex(sec);
  if (uyarili) ogeler::rol(c, ogeler::Rol::hataKutusu);
  // "activated" is emitted for the user's choices and not for setCurrentIndex(), so filling the
  // box cannot trigger the callback and, through it, another redraw.
  connect(c, &QComboBox::activated, c, [c, secildi](int i) { secildi(c->itemData(i).toString()); });
  return c;
}

// The pointer is kept by the click handler and used long after this call returns, so it must point
// to a member of the form and not to a local.
QPushButton *CalisanFormu::tarihAlani(QString *deger, bool uyarili, QWidget *ust) {
  const QString &t = *deger;
  // The stored text is "yyyy-MM-dd". Cutting it at positions 8, 5 and 0 gives day, month and year,
  // shown as "dd.MM.yyyy"; an empty value shows the pattern instead.
  const QString yazi = t.isEmpty()
                           ? QStringLiteral("gg.aa.yyyy")
                           : t.mid(8, 2) + QLatin1Char('.') + t.mid(5, 2) + QLatin1Char('.') + t.left(4);
  auto *b = new QPushButton(yazi, ust);
  // The warning look needs both the request and an empty date, so it goes away with the redraw
  // after a date is picked.
  ogeler::rol(b, uyarili && t.isEmpty() ? ogeler::Rol::tehlikeCizgi : ogeler::Rol::sessiz,
              QStringLiteral("text-align:left;padding:6px 10px;"));
  connect(b, &QPushButton::clicked, this, [this, deger] { bilesenler::arkada(tarihSec(deger), this); });
  return b;
}

// The form may be deleted while the picker is open, and the target is one of its members, so the
// guard is tested before anything is written. Cancelling leaves the old date.
QCoro::Task<> CalisanFormu::tarihSec(QString *deger) {
  QPointer<CalisanFormu> ben(this);
  QDate bas = QDate::fromString(*deger, QStringLiteral("yyyy-MM-dd"));
  // An empty or unreadable stored date opens the picker at today.
  if (!bas.isValid()) bas = QDate::currentDate();
  const auto secilen = co_await stok_ortak::tarihSecici(this, bas, QDate(2000, 1, 1), QDate(2040, 1, 1));
  if (!ben || !secilen) co_return;
  *deger = calisanlar::gun(*secilen);
  ciz();
}

// Ticking a day gives it 09:00 to 18:00 and unticking removes its entry, so hours typed earlier do
// not return when the day is ticked again. Presence in program_ is what marks a working day.
void CalisanFormu::gunDegistir(const QString &gun, bool isaretli) {
  if (isaretli)
    program_.insert(gun, ekip_arka::GunSaatleri{QStringLiteral("09:00"), QStringLiteral("18:00")});
  else
    program_.remove(gun);
  ciz();
}

void CalisanFormu::ciz() {
  // The text inputs keep what was typed: they move into the new body.
  for (QLineEdit *e : {ad_, tel_, tc_, ucret_, not_, tur_}) {
    e->hide();
    // Qt deletes children with their parent, so the inputs must belong to the form itself before
    // the old body is dropped.
    e->setParent(this);
  }
  // The button goes with the old body; clearing the pointer first keeps mesgulAyarla() from
  // reaching a dead widget before dugmeCubugu() sets the new one.
  kaydetDugmesi_ = nullptr;
  bilesenler::cikarSonraSil(govde_);
  auto *g = new QWidget(duzen_->parentWidget());
  govde_ = g;
  auto *d = new QVBoxLayout(g);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(10);

  const bool kayitli = kayit_.id.has_value();
  auto *baslik = new QLabel(kayitli ? kayit_.adSoyad + QStringLiteral(" (No ") + kayit_.no + QLatin1Char(')')
                                    : QStringLiteral("Yeni çalışan"),
                            g);
  baslik->setObjectName(QStringLiteral("formBasligi"));
  baslik->setTextFormat(Qt::PlainText);
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-weight:bold;font-size:15px;"));
  d->addWidget(baslik);

  izgarayaYerlestir(d, alanlariKur(g));

  auto *pb =
      new QLabel(QStringLiteral("Haftalık program (geç kalma ve ek mesai buna göre; işaretsiz gün izin)"), g);
  pb->setWordWrap(true);
  ogeler::rol(pb, ogeler::Rol::koyu, QStringLiteral("font-weight:600;font-size:13px;"));
  d->addWidget(pb);

  QList<QWidget *> gunler;
  for (const QString &gunAdi : calisanlar::gunAdlari()) gunler << gunSatiri(gunAdi, g);
  izgarayaYerlestir(d, gunler);

  d->addWidget(etiketli(QStringLiteral("Not"), not_, g));
  d->addWidget(dugmeCubugu(kayitli, g));
  duzen_->addWidget(g);
  // The new body is shown directly, since a layout shows an added child only on a later turn of
  // the event loop.
  g->show();
}

// The record's fields in order: name, phone, identity number, kind, pay,
// way of work (with the insurance start when insured), start of work.
QList<QWidget *> CalisanFormu::alanlariKur(QWidget *g) {
  QList<QWidget *> alanlar;
  alanlar << etiketli(QStringLiteral("Ad soyad *"), ad_, g) << etiketli(QStringLiteral("Telefon *"), tel_, g)
          << etiketli(QStringLiteral("TC kimlik no"), tc_, g);
  alanlar << turAlaniKur(g);

  auto *ucretKutu = new QWidget(g);
  auto *uk = new QHBoxLayout(ucretKutu);
  uk->setContentsMargins(0, 0, 0, 0);
  uk->setSpacing(6);
  ucret_->setParent(ucretKutu);
  ucret_->show();
  uk->addWidget(ucret_, 1);
  // This choice only records its key. Nothing else on the form depends on it, so no redraw is
  // needed.
  auto *ut = secim(
      {{QStringLiteral("aylik"), QStringLiteral("TL / ay")},
       {QStringLiteral("saatlik"), QStringLiteral("TL / saat")}},
      ucretTuru_, false, [this](const QString &s) { ucretTuru_ = s; }, ucretKutu);
  ut->setObjectName(QStringLiteral("ucretTuru"));
  uk->addWidget(ut);
  alanlar << etiketli(QStringLiteral("Maaş / ücret"), ucretKutu, g);

  // The empty key stands for "not chosen yet" and draws the box as an error. Choosing redraws,
  // which clears that look and adds or removes the insurance date.
  auto *cs = secim(
      {{QString(), QStringLiteral("Seçin (seçilmeden mesai açılmaz)")},
       {QStringLiteral("sigortali"), QStringLiteral("Sigortalı")},
       {QStringLiteral("esnaf"), QStringLiteral("Esnaf (fatura keser)")}},
      calisma_, calisma_.isEmpty(),
      [this](const QString &s) {
        calisma_ = s;
        ciz();
      },
      g);
  cs->setObjectName(QStringLiteral("calisma"));
  alanlar << etiketli(QStringLiteral("Çalışma şekli"), cs, g);
  // The date's button exists only for "sigortali", but sigorta_ keeps its value while hidden, so
  // switching away and back shows the same date.
  if (calisma_ == QLatin1String("sigortali")) {
    auto *s = tarihAlani(&sigorta_, true, g);
    s->setObjectName(QStringLiteral("sigortaBaslangic"));
    alanlar << etiketli(QStringLiteral("Sigorta başlangıcı"), s, g);
  }
  auto *ib = tarihAlani(&iseBaslama_, false, g);
  ib->setObjectName(QStringLiteral("iseBaslama"));
  alanlar << etiketli(QStringLiteral("İşe başlama"), ib, g);
  return alanlar;
}

// The kind of work: a known kind from the list, or a new one typed freely.
QWidget *CalisanFormu::turAlaniKur(QWidget *g) {
  auto *turKutu = new QWidget(g);
  auto *tk = new QHBoxLayout(turKutu);
  tk->setContentsMargins(0, 0, 0, 0);
  tk->setSpacing(6);
  if (yeniTur_) {
    tur_->setParent(turKutu);
    tur_->show();
    tk->addWidget(tur_, 1);
    // The section belongs to a newly typed kind and is passed on by kaydetBas() only in this mode.
    auto *b = secim(
        {{QStringLiteral("salon"), bolumler_.salon}, {QStringLiteral("mutfak"), bolumler_.mutfak}},
        yeniTurBolumu_, false, [this](const QString &s) { yeniTurBolumu_ = s; }, turKutu);
    b->setObjectName(QStringLiteral("turBolumu"));
    tk->addWidget(b);
    auto *liste = stok_ortak::kucukDugme(
        QStringLiteral("Listeden"),
        [this] {
          yeniTur_ = false;
          secTur_ = turler_.value(0, QStringLiteral("Garson"));
          ciz();
        },
        false, std::nullopt, turKutu);
    liste->setObjectName(QStringLiteral("listeden"));
    tk->addWidget(liste);
  } else {
    QList<QPair<QString, QString>> s;
    for (const QString &t : turler_) s << qMakePair(t, t);
    // "+" is a marker and not a kind. The handler catches it before secTur_ is written, so it can
    // never be saved as somebody's work.
    s << qMakePair(QStringLiteral("+"), QStringLiteral("+ Başka tür yaz…"));
    auto *c = secim(
        s, secTur_, false,
        [this](const QString &t) {
          if (t == QLatin1String("+")) {
            yeniTur_ = true;
            // Old text from an earlier visit to free-text mode is removed, so the user starts with
            // an empty input.
            tur_->clear();
            ciz();
          } else {
            secTur_ = t;
          }
        },
        turKutu);
    c->setObjectName(QStringLiteral("turSecimi"));
    tk->addWidget(c, 1);
  }
  auto *turAlani = new QWidget(g);
  {
    auto *l = new QVBoxLayout(turAlani);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    auto *e = new QLabel(QStringLiteral("Tür *"), turAlani);
    ogeler::rol(e, ogeler::Rol::etiket, QStringLiteral("font-size:12px;"));
    l->addWidget(e);
    turKutu->setParent(turAlani);
    l->addWidget(turKutu);
    if (yeniTur_)
      if (QLabel *h = denetim_->etiket(tur_, turAlani)) l->addWidget(h);
  }
  return turAlani;
}

// The fields in a grid of one or two columns, as wide as the form is.
void CalisanFormu::izgarayaYerlestir(QVBoxLayout *d, const QList<QWidget *> &l) {
  auto *izgara = new QGridLayout;
  izgara->setContentsMargins(0, 0, 0, 0);
  izgara->setHorizontalSpacing(8);
  izgara->setVerticalSpacing(8);
  const int sutun = ikiSutun_ ? 2 : 1;
  // Fields fill row by row. With two columns index 3 lands in row 1, column 1; the seventh day,
  // index 6, stands alone in row 3.
  for (int i = 0; i < l.size(); ++i) izgara->addWidget(l[i], i / sutun, i % sutun);
  for (int c = 0; c < sutun; ++c) izgara->setColumnStretch(c, 1);
  d->addLayout(izgara);
}

// A day of the weekly program: its tick, its name, the hours or "izin".
QWidget *CalisanFormu::gunSatiri(const QString &gunAdi, QWidget *g) {
  const bool var = program_.contains(gunAdi);
  auto *satir = new QWidget(g);
  satir->setObjectName(QStringLiteral("gun_") + gunAdi);
  auto *sd = new QHBoxLayout(satir);
  sd->setContentsMargins(0, 0, 0, 0);
  sd->setSpacing(6);
  auto *kutu = new QCheckBox(satir);
  // The state is set before the signal is connected; the other way round, drawing a working day
  // would call gunDegistir() and overwrite its hours with the defaults.
  kutu->setChecked(var);
  connect(kutu, &QCheckBox::toggled, this, [this, gunAdi](bool a) { gunDegistir(gunAdi, a); });
  sd->addWidget(kutu);
  auto *adDugme = new QPushButton(gunAdi, satir);
  adDugme->setObjectName(QStringLiteral("gunAdi"));
  ogeler::rol(adDugme, ogeler::Rol::duz, QStringLiteral("text-align:left;min-width:80px;"));
  // The name acts as a larger target for the tick. The captured state stays right because
  // gunDegistir() redraws the row after each change.
  connect(adDugme, &QPushButton::clicked, this, [this, gunAdi, var] { gunDegistir(gunAdi, !var); });
  sd->addWidget(adDugme);
  if (var) {
    const ekip_arka::GunSaatleri g2 = program_.value(gunAdi);
    // Hours are written straight into program_ without a redraw, which would replace the very box
    // being typed in.
    auto *bas = new EkipSaatKutusu(
        g2.bas, [this, gunAdi](const QString &s) { program_[gunAdi].bas = s; }, false, 72, satir);
    bas->setObjectName(QStringLiteral("bas"));
    sd->addWidget(bas);
    sd->addWidget(new QLabel(QStringLiteral(" – "), satir));
    auto *bit = new EkipSaatKutusu(
        g2.bit, [this, gunAdi](const QString &s) { program_[gunAdi].bit = s; }, false, 72, satir);
    bit->setObjectName(QStringLiteral("bit"));
    sd->addWidget(bit);
  } else {
    auto *izin = new QLabel(QStringLiteral("izin"), satir);
    ogeler::rol(izin, ogeler::Rol::ikincil);
    sd->addWidget(izin);
  }
  sd->addStretch(1);
  return satir;
}

// "Kaydet", "Vazgeç" and, for a saved employee, leaving or coming back.
QWidget *CalisanFormu::dugmeCubugu(bool kayitli, QWidget *g) {
  auto *dugmeler = new QWidget(g);
  auto *dd = new QHBoxLayout(dugmeler);
  dd->setContentsMargins(0, 0, 0, 0);
  dd->setSpacing(8);
  kaydetDugmesi_ = new QPushButton(QStringLiteral("Kaydet"), dugmeler);
  kaydetDugmesi_->setObjectName(QStringLiteral("kaydet"));
  ogeler::rol(kaydetDugmesi_, ogeler::Rol::birincil);
  // A redraw during a running save must not bring back an enabled button.
  kaydetDugmesi_->setEnabled(!mesgul_);
  connect(kaydetDugmesi_, &QPushButton::clicked, this, &CalisanFormu::kaydetBas);
  dd->addWidget(kaydetDugmesi_);
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), dugmeler);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  ogeler::rol(vazgec, ogeler::Rol::sessiz);
  connect(vazgec, &QPushButton::clicked, this, [this] {
    if (iptal_) iptal_();
  });
  dd->addWidget(vazgec);
  dd->addStretch(1);
  if (kayitli) {
    // Coming back is offered only when both leaving fields are set; in the other cases the leaving
    // date and "Ayrıldı" are shown.
    if (!kayit_.ayrilma || !kayit_.ayrilmaYazili) {
      auto *t = tarihAlani(&ayrilmaTarihi_, false, dugmeler);
      t->setObjectName(QStringLiteral("ayrilmaTarihi"));
      dd->addWidget(t);
      auto *a = new QPushButton(QStringLiteral("Ayrıldı"), dugmeler);
      a->setObjectName(QStringLiteral("ayrildi"));
      ogeler::rol(a, ogeler::Rol::tehlike);
      connect(a, &QPushButton::clicked, this, [this] { bilesenler::arkada(ayrildiBas(), this); });
      dd->addWidget(a);
    } else {
      auto *a = new QPushButton(QStringLiteral("İşe geri al"), dugmeler);
      a->setObjectName(QStringLiteral("geriAl"));
      ogeler::rol(a, ogeler::Rol::cizgili);
      // An empty date tells the owner's callback to take the employee back; ayrildiBas() passes a
      // real one.
      connect(a, &QPushButton::clicked, this, [this] {
        if (ayril_) bilesenler::arkada(ayril_(std::nullopt), this);
      });
      dd->addWidget(a);
    }
  }
  return dugmeler;
}

void CalisanFormu::kaydetBas() {
  if (mesgul_) return;
  const QString tur = yeniTur_ ? tur_->text().trimmed() : secTur_;
  // The checks show their messages beside the fields. The extra test covers a kind that is still
  // empty after trimming.
  if (!denetim_->denetle() || tur.isEmpty()) return;
  ekip_arka::CalisanDuzeni d;
  d.adSoyad = ad_->text().trimmed();
  d.telefon = tel_->text().trimmed();
  d.tc = tc_->text().trimmed();
  d.tur = tur;
  d.saatlik = ucretTuru_ == QLatin1String("saatlik");
  d.ucret = calisanlar::ucretOku(ucret_->text());
  d.program = program_;
  d.notlar = not_->text();
  d.calisma = calisma_;
  d.sigortaBaslangic = sigorta_;
  d.iseBaslama = iseBaslama_;
  Json k = ekip_arka::calisanKaydi(kayit_, d);
  // The section goes along only with a typed kind; a kind from the list sends none, which tells
  // the owner that there is no new kind to register.
  if (kaydet_) kaydet_(std::move(k), yeniTur_ ? std::optional<QString>(yeniTurBolumu_) : std::nullopt);
}

// Nothing reaches the owner unless the question is answered with yes. After the final wait no
// member is touched, as the form may be gone by then.
QCoro::Task<> CalisanFormu::ayrildiBas() {
  QPointer<CalisanFormu> ben(this);
  const QString soru =
      kayit_.adSoyad + QStringLiteral(" işten ayrıldı olarak işaretlensin mi? Açık mesaisi kapanır.");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Ayrıldı"), true);
  if (!ben || !evet || !ayril_) co_return;
  // The host may close (and delete) the form while the call runs.
  auto ayril = ayril_;
  const QString tarih = ayrilmaTarihi_;
  co_await ayril(tarih);
}
