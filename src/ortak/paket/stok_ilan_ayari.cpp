/*
 * Builds the settings card for package listings and the sections inside it: how the courier is
 * chosen, the special package switch, automatic listing with its own tariff, and payment on
 * account. IlanSecimAyari stays hidden until its selection record is read, then creates the other
 * sections once and hands the automatic part the conditions and the account approval as those
 * answers arrive. The sections keep their state in members and show it through one drawing or
 * refreshing method, which runs after a reading, a tap or a write. Readings go through sessizOku
 * and fail silently, while failed writes, except closing the account payment, come back as a
 * message. The member coroutines hold a QPointer to their widget and test it after waiting,
 * because the widget may be gone by then.
 */
#include "ortak/paket/stok_ilan_ayari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/paket/paket_ilan.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "veri/paket_ilanlari.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace stok_ilan_ayari {

namespace {
// A read whose failure the section passes over: its answer, or nothing.
template <class T>
QCoro::Task<std::optional<T>> sessizOku(QCoro::Task<T> is) {
  // The result has two levels when T is itself an optional: an empty outer value means the reading
  // failed, an empty inner one that it answered with nothing. That is why callers test both `!c`
  // and `!*c` before using the record.
  try {
    co_return co_await std::move(is);
  } catch (...) {
    // The caller keeps what it shows and says nothing; each says what that leaves.
    co_return std::nullopt;
  }
}
QLabel *ayarEtiketi(const QString &metin, QWidget *ust, std::optional<ogeler::Rol> rol = std::nullopt,
                    const QString &ad = {}) {
  // The parent may be null when the label is handed to a SecimSatiri, which takes it over as its
  // child. Without a role or a name the label keeps its default look and has no object name.
  auto *l = new QLabel(metin, ust);
  l->setWordWrap(true);
  if (!ad.isEmpty()) l->setObjectName(ad);
  if (rol) ogeler::rol(l, *rol);
  return l;
}
QFrame *ayrac(QWidget *ust) {
  auto *c = new QFrame(ust);
  // The style caps the height at one pixel, so the frame shows as a thin rule between two
  // sections.
  c->setFrameShape(QFrame::HLine);
  ogeler::rol(c, ogeler::Rol::kart, QStringLiteral("max-height:1px;"));
  return c;
}
// Returns the label it was given, so that the call can wrap ayarEtiketi inside an addWidget.
QLabel *kalin(QLabel *l) {
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}
}  // namespace

// Builds the sentence from the base part, the optional extras and the VAT. With tabanKm null,
// taban 60, both extras null and kdv null it reads "Kurye ücreti sistem tarifesinden: 5 km'ye
// kadar 60 TL + KDV %20".
QString ucretCumlesi(const paket_ilanlari::Tarife &t) {
  // Only a null falls back to the given default; a stored 0 is written as it is.
  auto yaz = [](const Json &v, const QString &yoksa) { return v.is_null() ? yoksa : deger::metinHali(v); };
  QString s = QStringLiteral("Kurye ücreti sistem tarifesinden: ") + yaz(t.tabanKm, QStringLiteral("5")) +
              QStringLiteral(" km'ye kadar ") + yaz(t.taban, QString()) + QStringLiteral(" TL");
  const Json &ek = t.ekUcret;
  // The part is left out for null and for a numeric zero. A value that is not a JSON number is
  // written whatever it says, because the zero test applies to numbers only; the same holds for
  // the busy-hour fee below.
  if (!ek.is_null() && !(ek.is_number() && json::gercek(ek) == 0))
    s += QStringLiteral(", sonra her ") + yaz(t.ekKm, QStringLiteral("1")) + QStringLiteral(" km ") +
         para::ham(deger::metinHali(ek), para::Birim::Tl);
  const Json &yo = t.yogunUcret;
  if (!yo.is_null() && !(yo.is_number() && json::gercek(yo) == 0))
    s += QStringLiteral(", yoğun saatte +") + para::ham(deger::metinHali(yo), para::Birim::Tl);
  return s + QStringLiteral(" + KDV %") + yaz(t.kdv, QStringLiteral("20"));
}

// Turns a field's text into what is sent: the number that ucretOku reads, or JSON null for a blank
// or unreadable text. "12,5" becomes 12.5 and "" becomes null, so an empty field is not mistaken
// for a fee of 0.
Json _n(const QString &metin) {
  if (const auto d = paket_ilan::ucretOku(metin)) return *d;
  return nullptr;
}

// Gives a stored number the form a user would type. A value that is no number, null included,
// leaves the field empty.
QString alanMetni(const Json &deger) {
  const auto d = json::gercekMi(deger);
  if (!d) return QString();
  // Whole values lose their fraction, so 25.0 shows as "25", while 12.5 goes on to the general
  // text form. The bound of 1e15 keeps the cast inside qint64 and within the whole numbers a
  // double holds exactly.
  if (*d == std::trunc(*d) && std::fabs(*d) < 1e15) return QString::number(qint64(*d));
  return deger::metinHali(deger);
}

QString carpanMetni(const Json &carpan) { return stok_ortak::trSayi(stok_ortak::sN(carpan)); }

// Pairs of the stored day number and its label. "haftalik" gives 1 (Pazartesi) to 7 (Pazar); any
// other kind gives the days 1 to 31 of a month.
QList<QPair<int, QString>> gunSecenekleri(const QString &tur) {
  QList<QPair<int, QString>> l;
  if (tur == QLatin1String("haftalik")) {
    const QStringList g{QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
                        QStringLiteral("Perşembe"),  QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
                        QStringLiteral("Pazar")};
    // The list index starts at 0 but the stored day at 1, hence i + 1.
    for (int i = 0; i < 7; ++i) l.append({i + 1, g[i]});
    return l;
  }
  for (int i = 1; i <= 31; ++i)
    l.append({i, QString::number(i) + QStringLiteral(". gün") +
                     (i >= 28 ? QStringLiteral(" (kısa ayda ay sonu)") : QString())});
  return l;
}

// Brings a day into the range that gunSecenekleri offers for the same kind, so that the combo box
// finds an entry. Day 30 shown as "haftalik" becomes 7, and 0 becomes 1 for either kind.
int gosterilenGun(const QString &tur, int gun) {
  return std::clamp(gun, 1, tur == QLatin1String("haftalik") ? 7 : 31);
}

}  // namespace stok_ilan_ayari

using namespace stok_ilan_ayari;

// ------------------------------------------------------------ the choice row

SecimSatiri::SecimSatiri(QWidget *cocuk, std::function<void()> dokun, bool secili, bool kutu, QWidget *ust)
    : QFrame(ust), dokun_(std::move(dokun)), secili_(secili), kutu_(kutu) {
  setCursor(Qt::PointingHandCursor);
  auto *d = new QHBoxLayout(this);
  d->setContentsMargins(0, 2, 0, 2);
  isaret_ = new QLabel(this);
  isaret_->setObjectName(QStringLiteral("isaret"));
  isaret_->setFixedWidth(18);
  d->addWidget(isaret_, 0, Qt::AlignTop);
  // The row takes ownership of the content widget, so callers may create it without a parent. With
  // no content the row is only its mark.
  if (cocuk) {
    cocuk->setParent(this);
    d->addWidget(cocuk, 1);
  }
  // Called after isaret_ exists, since it writes the mark's text and role.
  seciliAyarla(secili);
}

// Changes only the mark. A tap does not flip the row by itself: the owner's callback changes its
// own state and then calls this or draws the row anew, so the mark follows the owner's value.
void SecimSatiri::seciliAyarla(bool secili) {
  secili_ = secili;
  // kutu_ picks the pair of signs: a tick box for an on/off setting, a round mark for one choice
  // among several.
  isaret_->setText(kutu_ ? (secili ? QStringLiteral("☑") : QStringLiteral("☐"))
                         : (secili ? QStringLiteral("◉") : QStringLiteral("○")));
  ogeler::rol(isaret_, secili ? ogeler::Rol::markaMetni : ogeler::Rol::ikincil,
              QStringLiteral("font-size:16px;"));
}

void SecimSatiri::mouseReleaseEvent(QMouseEvent *olay) {
  QFrame::mouseReleaseEvent(olay);
  // The release must still be inside the row, so pressing and then dragging off it cancels the
  // tap. A line edit placed in the row handles its own mouse events, so clicking into it to type
  // does not switch the row.
  if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()) && dokun_) {
    // The row may be drawn anew by its own tap: the call goes last.
    auto dokun = dokun_;
    // The local copy keeps the function and what it captured alive even if the call destroys this
    // row and its dokun_.
    dokun();
  }
}

// ------------------------------------------------------------ the time box

SaatKutusu::SaatKutusu(QString saat, std::function<void(QString)> degisti, QWidget *ust)
    : QFrame(ust), saat_(std::move(saat)), degisti_(std::move(degisti)) {
  ogeler::rol(this, ogeler::Rol::kart, QStringLiteral("padding:2px 6px;"));
  auto *d = new QHBoxLayout(this);
  d->setContentsMargins(4, 2, 4, 2);
  metin_ = new QLabel(this);
  metin_->setObjectName(QStringLiteral("saat"));
  d->addWidget(metin_);
  // A left press held for 600 ms clears the time. The single shot timer also serves as the test
  // for a short press, as it is still running when the button is released early.
  uzun_ = new QTimer(this);
  uzun_->setSingleShot(true);
  uzun_->setInterval(600);
  // Clearing is reported as an empty string, the same form in which the box holds "no time".
  connect(uzun_, &QTimer::timeout, this, [this] {
    uzunBasildi_ = true;
    ayarla(QString());
    if (degisti_) degisti_(QString());
  });
  ayarla(saat_);
}

// Sets the value without calling degisti_. Only the user's own actions, the long press and the
// picker, report a change, so filling the box from stored settings causes no callback.
void SaatKutusu::ayarla(const QString &saat) {
  saat_ = saat;
  metin_->setText(saat_.isEmpty() ? QStringLiteral("--:--") : saat_);
}

void SaatKutusu::mousePressEvent(QMouseEvent *olay) {
  QFrame::mousePressEvent(olay);
  // Reset on a new press, so that an earlier long press does not block the next short one.
  uzunBasildi_ = false;
  if (olay->button() == Qt::LeftButton) uzun_->start();
}

void SaatKutusu::mouseReleaseEvent(QMouseEvent *olay) {
  QFrame::mouseReleaseEvent(olay);
  // Read before stop(), which would make the timer inactive and turn a short press into a long
  // one.
  const bool kisa = uzun_->isActive();
  uzun_->stop();
  // After a long press the timer has run out and the box was cleared, so the picker must not open
  // on top of that.
  if (olay->button() == Qt::LeftButton && kisa && !uzunBasildi_) sec();
}

QCoro::Task<> SaatKutusu::sec() {
  QPointer<SaatKutusu> ben(this);
  // The picker starts at 12:00 unless the held text has two parts around a colon. Hour and minute
  // are judged apart: "08:30" starts at 8:30, "25:10" at 12:10, and an empty text at 12:00.
  QTime bas(12, 0);
  const QStringList p = saat_.split(QLatin1Char(':'));
  if (p.size() == 2) {
    bool s = false, d = false;
    const int sa = p[0].toInt(&s), dk = p[1].toInt(&d);
    bas = QTime(s && sa >= 0 && sa < 24 ? sa : 12, d && dk >= 0 && dk < 60 ? dk : 0);
  }
  const auto t = co_await stok_ortak::saatSecici(this, bas);
  // An empty answer leaves the box as it was. The test of ben comes first, as the box may have
  // been destroyed while the picker was open.
  if (!ben || !t) co_return;
  const QString yeni = stok_ortak::iki2(t->hour()) + QLatin1Char(':') + stok_ortak::iki2(t->minute());
  ben->ayarla(yeni);
  if (ben->degisti_) ben->degisti_(yeni);
}

// ------------------------------------------------------------ special package

OzelPaketAyari::OzelPaketAyari(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("ozelPaketAyari"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // There is no record yet, so this draws nothing; the section appears when oku() gets an answer.
  ciz();
  oku();
}

QCoro::Task<> OzelPaketAyari::oku() {
  QPointer<OzelPaketAyari> ben(this);
  // A failed reading leaves the section empty.
  const auto c = co_await sessizOku(paket_ilanlari::ozelAyarOku(kod_));
  // `c` holds the outcome of the reading and `*c` the record, which may be absent as well; in both
  // cases kayit_ stays empty and ciz() shows nothing.
  if (!ben || !c || !*c) co_return;
  ben->kayit_ = **c;
  ben->ciz();
}

// Shared by the on/off row and the payer rows, which pass in the write as a task. It clears the
// old error, waits, keeps the answered record or the error text, and draws again in both cases.
QCoro::Task<> OzelPaketAyari::_yaz(QCoro::Task<std::optional<paket_ilanlari::OzelAyar>> yazim) {
  QPointer<OzelPaketAyari> ben(this);
  hata_.clear();
  // Removes the last error from the screen while the new write is under way. The marks still show
  // the old record until the answer comes.
  ciz();
  try {
    const std::optional<paket_ilanlari::OzelAyar> c = co_await std::move(yazim);
    if (!ben) co_return;
    // Shown as last answered, never ahead of the answer.
    if (c) ben->kayit_ = *c;
  } catch (...) {
    // The section can also disappear during a write that then fails, so the handler needs its own
    // test before it touches the members.
    if (!ben) co_return;
    ben->hata_ = stok_ortak::stokHata(std::current_exception());
  }
  // Drawn after a failure too: kayit_ is unchanged then, so the rows keep the earlier choice and
  // the error appears under them.
  ben->ciz();
}

// Throws the old drawing away and builds it from kayit_ and hata_. A change to the section
// therefore goes through these two members and not through the widgets.
void OzelPaketAyari::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  if (!kayit_) return;
  auto *w = new QWidget(this);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->addWidget(ayrac(w));
  // The multiplier comes from the record and is used in both the title and the explanation, so the
  // two texts cannot differ.
  const QString m = carpanMetni(kayit_->carpan);
  const bool acik = kayit_->acik;
  auto *metin = new QWidget;
  auto *md = new QVBoxLayout(metin);
  md->setContentsMargins(0, 0, 0, 0);
  md->addWidget(kalin(ayarEtiketi(QStringLiteral("Özel paket (×") + m + QLatin1Char(')'), metin, std::nullopt,
                                  QStringLiteral("ozelBaslik"))));
  md->addWidget(
      ayarEtiketi(QStringLiteral("Açıkken yeni ilanlarınızın kurye ücreti ") + m +
                      QStringLiteral(" katına çıkar; ilan kurye listesinde öne çıkar ve \"Özel paket "
                                     "ilanı\" bildirimiyle gider. Açık bir ilanı Paketler'den tek tek "
                                     "de özel yapabilirsiniz."),
                  metin, ogeler::Rol::ikincil, QStringLiteral("ozelAciklama")));
  QPointer<OzelPaketAyari> ben(this);
  // The callback holds the value of `acik` from this drawing and sends its opposite. The drawing
  // made after the answer gives the row a fresh callback with the new value.
  auto *s = new SecimSatiri(
      metin,
      [ben, acik] {
        if (ben) ben->_yaz(paket_ilanlari::ozelAyarYaz(ben->kod_, !acik));
      },
      acik, true, w);
  s->setObjectName(QStringLiteral("ozelPaket"));
  d->addWidget(s);
  auto *bas =
      new QLabel(QStringLiteral("<b>Kurye ücretini kim öder? </b><span style=\"font-size:11px\">(paket "
                                "tesliminde nakit ya da POS; kurye firması size fatura keser)</span>"),
                 w);
  bas->setWordWrap(true);
  d->addWidget(bas);
  const QString odeyen = kayit_->ucretOdeyen;
  // The stored value is compared with both choices, so a record with another value leaves both
  // rows unmarked.
  for (const auto &[deger, yazi] :
       {std::pair{QStringLiteral("isletme"), QStringLiteral("İşletme öder (teslimde kuryeye)")},
        std::pair{QStringLiteral("musteri"),
                  QStringLiteral("Müşteri öder (kurye teslimde müşteriden alır)")}}) {
    auto *r = new SecimSatiri(
        ayarEtiketi(yazi, nullptr),
        [ben, v = deger] {
          if (ben) ben->_yaz(paket_ilanlari::odeyenYaz(ben->kod_, v));
        },
        odeyen == deger, false, w);
    r->setObjectName(QStringLiteral("odeyen-") + deger);
    d->addWidget(r);
  }
  if (!hata_.isEmpty()) d->addWidget(ayarEtiketi(hata_, w, ogeler::Rol::hata, QStringLiteral("hata")));
  duzen_->addWidget(w);
}

// ------------------------------------------------------------ automatic listing

OtomatikIlan::OtomatikIlan(QString kod, std::optional<paket_ilanlari::IlanKosullari> kosullar, bool cariYok,
                           QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), kosullar_(std::move(kosullar)), cariYok_(cariYok) {
  setObjectName(QStringLiteral("otomatikIlan"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  baslik_ = kalin(ayarEtiketi(QString(), this, std::nullopt, QStringLiteral("baslik")));
  d->addWidget(baslik_);
  cumle_ = ayarEtiketi(QString(), this, std::nullopt, QStringLiteral("ucretCumlesi"));
  d->addWidget(cumle_);
  // Field names with the texts shown until ayarOku() answers; they also remain if that reading
  // fails. The names serve as object names and as the keys of alanlar_, so a changed name must be
  // changed in the checks, the rows, ayarOku() and _kaydet() as well.
  const QList<std::pair<const char *, QString>> ilkMetinler{{"bekleme", QStringLiteral("10")},
                                                            {"yakin", {}},
                                                            {"tabanKm", QStringLiteral("5")},
                                                            {"ekKm", QStringLiteral("1")},
                                                            {"ekUcret", {}},
                                                            {"yogunUcret", {}},
                                                            {"otomobil", {}},
                                                            {"kamyonet", {}},
                                                            {"kamyon", {}}};
  for (const auto &[ad, ilk] : ilkMetinler) {
    auto *a = new QLineEdit(ilk, this);
    a->setObjectName(QString::fromLatin1(ad));
    a->setMaximumWidth(70);
    alanlar_.insert(QString::fromLatin1(ad), a);
  }
  // A fee or a distance that is no number is named under its row and not
  // saved; an empty one is sent as no value. Negative values are the
  // backend's to refuse. While a system tariff hides the own rows, what they
  // hold is sent unchecked.
  denetim_ = new AlanDenetimi(this);
  namespace ald = alan_denetimi;
  for (const char *ad : {"yakin", "ekUcret", "yogunUcret", "otomobil", "kamyonet", "kamyon"})
    denetim_->ekle(
        alanlar_[QString::fromLatin1(ad)],
        [this](const QString &t) {
          return tarife_ ? QString() : ald::tutar(t, false, ald::kEnFazlaTutar, -ald::kEnFazlaTutar).hata;
        },
        false);
  for (const char *ad : {"tabanKm", "ekKm"})
    denetim_->ekle(
        alanlar_[QString::fromLatin1(ad)],
        [this](const QString &t) {
          return tarife_ ? QString() : ald::miktar(t, false, ald::kEnFazlaAdet, -ald::kEnFazlaAdet).hata;
        },
        false);
  // The waiting time is a whole number of minutes; with automatic listing on
  // it may not be left empty.
  denetim_->ekle(
      alanlar_[QStringLiteral("bekleme")], [this](const QString &t) { return ald::adet(t, acik_).hata; },
      false);
  kendiTarife_ = new QWidget(this);
  auto *kd = new QVBoxLayout(kendiTarife_);
  kd->setContentsMargins(0, 0, 0, 0);
  // Adds one line of widgets to the own tariff and then the check messages of its line edits.
  // denetim_ must know the fields already, which is why the ekle calls stand above.
  auto satir = [this, kd](QList<QWidget *> parcalar) {
    auto *s = new QHBoxLayout;
    for (auto *p : parcalar) s->addWidget(p);
    s->addStretch();
    kd->addLayout(s);
    // The messages of the row's fields, under the row.
    for (auto *p : parcalar)
      if (auto *e = qobject_cast<QLineEdit *>(p)) kd->addWidget(denetim_->etiket(e, kendiTarife_));
  };
  enAz_ = ayarEtiketi(QString(), kendiTarife_, ogeler::Rol::ikincil, QStringLiteral("enAz"));
  satir({alanlar_[QStringLiteral("tabanKm")], ayarEtiketi(QStringLiteral("km'ye kadar"), kendiTarife_),
         alanlar_[QStringLiteral("yakin")], ayarEtiketi(QStringLiteral("TL"), kendiTarife_), enAz_});
  satir({ayarEtiketi(QStringLiteral("sonra her"), kendiTarife_), alanlar_[QStringLiteral("ekKm")],
         ayarEtiketi(QStringLiteral("km için"), kendiTarife_), alanlar_[QStringLiteral("ekUcret")],
         ayarEtiketi(QStringLiteral("TL ilave"), kendiTarife_)});
  // No callback is given: a changed time needs no refresh, and _kaydet() reads the boxes when
  // saving.
  yogunBas_ = new SaatKutusu(QString(), {}, kendiTarife_);
  yogunBas_->setObjectName(QStringLiteral("yogunBas"));
  yogunBit_ = new SaatKutusu(QString(), {}, kendiTarife_);
  yogunBit_->setObjectName(QStringLiteral("yogunBit"));
  satir({ayarEtiketi(QStringLiteral("yoğun saatlerde ("), kendiTarife_), yogunBas_,
         ayarEtiketi(QStringLiteral("–"), kendiTarife_), yogunBit_,
         ayarEtiketi(QStringLiteral(")"), kendiTarife_), alanlar_[QStringLiteral("yogunUcret")],
         ayarEtiketi(QStringLiteral("TL ilave"), kendiTarife_)});
  auto *arac = ayarEtiketi(QStringLiteral("araç gerekirse ilave: otomobil"), kendiTarife_);
  arac->setToolTip(QStringLiteral("Paket ekle'de 'araç gerekli' seçilen paketlerin ilanına eklenir"));
  satir({arac, alanlar_[QStringLiteral("otomobil")], ayarEtiketi(QStringLiteral("kamyonet"), kendiTarife_),
         alanlar_[QStringLiteral("kamyonet")], ayarEtiketi(QStringLiteral("kamyon"), kendiTarife_),
         alanlar_[QStringLiteral("kamyon")], ayarEtiketi(QStringLiteral("TL"), kendiTarife_)});
  d->addWidget(kendiTarife_);

  auto *secim = new QHBoxLayout;
  secim->addWidget(ayarEtiketi(QStringLiteral("İlanda kalma süresi"), this));
  sureSecimi_ = new QComboBox(this);
  sureSecimi_->setObjectName(QStringLiteral("sure"));
  // The minutes travel as item data, so guncelle() can find an entry by sure_ and the handler can
  // read it back without parsing the label.
  for (const auto &[dk, ad] : paket_ilan::ilanSureleri()) sureSecimi_->addItem(ad, dk);
  secim->addWidget(sureSecimi_);
  odemeSecimi_ = new QComboBox(this);
  odemeSecimi_->setObjectName(QStringLiteral("odeme"));
  secim->addWidget(odemeSecimi_);
  secim->addStretch();
  d->addLayout(secim);
  // `activated` is emitted for a user's choice only. guncelle() sets the index itself, and with
  // currentIndexChanged that would come back here and call guncelle() again.
  connect(sureSecimi_, &QComboBox::activated, this, [this](int i) {
    sure_ = sureSecimi_->itemData(i).toInt();
    guncelle();
  });
  connect(odemeSecimi_, &QComboBox::activated, this, [this](int i) {
    odeme_ = odemeSecimi_->itemData(i).toString();
    guncelle();
  });

  QPointer<OtomatikIlan> ben(this);
  {
    // The waiting time field sits inside the row's own text, so the sentence reads as one with the
    // number in it.
    auto *m = new QWidget;
    auto *md = new QHBoxLayout(m);
    md->setContentsMargins(0, 0, 0, 0);
    md->addWidget(ayarEtiketi(QStringLiteral("Otomatik ilan: havuzda / hazırda"), m));
    md->addWidget(alanlar_[QStringLiteral("bekleme")]);
    md->addWidget(ayarEtiketi(
        QStringLiteral("dk kurye atanmayan paket kendiliğinden ilana çıksın (her paket bir kez)"), m));
    md->addStretch();
    acikSatiri_ = new SecimSatiri(
        m,
        [ben] {
          if (!ben) return;
          ben->acik_ = !ben->acik_;
          // The rule for this field depends on acik_: an empty text is accepted while automatic
          // listing is off and refused while it is on. The flip changes the verdict without any
          // typing, so the check is asked again.
          ben->denetim_->yenile(ben->alanlar_[QStringLiteral("bekleme")]);
          ben->guncelle();
        },
        acik_, true, this);
    acikSatiri_->setObjectName(QStringLiteral("otomatikAcik"));
    d->addWidget(acikSatiri_);
    d->addWidget(denetim_->etiket(alanlar_[QStringLiteral("bekleme")], this));
  }
  kosulPaneli_ = new QWidget(this);
  kosulPaneli_->setLayout(new QVBoxLayout);
  kosulPaneli_->layout()->setContentsMargins(0, 0, 0, 0);
  d->addWidget(kosulPaneli_);
  // Created without a parent because the row below adopts it; the pointer is kept since guncelle()
  // rewrites the text.
  onayMetni_ = ayarEtiketi(QString(), nullptr, std::nullopt, QStringLiteral("onayMetni"));
  onaySatiri_ = new SecimSatiri(
      onayMetni_,
      [ben] {
        if (!ben) return;
        ben->onay_ = !ben->onay_;
        ben->guncelle();
      },
      onay_, true, this);
  onaySatiri_->setObjectName(QStringLiteral("onay"));
  d->addWidget(onaySatiri_);
  kaydet_ = new QPushButton(QStringLiteral("Kaydet"), this);
  kaydet_->setObjectName(QStringLiteral("kaydet"));
  ogeler::rol(kaydet_, ogeler::Rol::birincil);
  // The button's state is set by guncelle(), while _kaydet() itself still runs the field checks.
  connect(kaydet_, &QPushButton::clicked, this, [this] { _kaydet(); });
  d->addWidget(kaydet_, 0, Qt::AlignLeft);
  hataSatiri_ = ayarEtiketi(QString(), this, ogeler::Rol::hata, QStringLiteral("hata"));
  d->addWidget(hataSatiri_);
  basariSatiri_ = ayarEtiketi(QString(), this, ogeler::Rol::basari, QStringLiteral("basari"));
  d->addWidget(basariSatiri_);
  // Whether "Kaydet" is enabled depends on this text, so typing has to refresh the form. It is
  // connected only now because guncelle() touches widgets created further up, down to the two
  // message lines.
  connect(alanlar_[QStringLiteral("bekleme")], &QLineEdit::textChanged, this, [this] { guncelle(); });
  kosullariCiz();
  guncelle();
  // The three readings are independent and may answer in any order: each fills its own members and
  // then refreshes. They start last so that the widgets they write to exist.
  altUcretOku();
  tarifeOku();
  ayarOku();
}

// Called by the card when the conditions or the account approval arrive after this section was
// built. What was typed stays, as only the conditions panel is rebuilt and the rest refreshed.
void OtomatikIlan::girdilerAyarla(std::optional<paket_ilanlari::IlanKosullari> kosullar, bool cariYok) {
  kosullar_ = std::move(kosullar);
  cariYok_ = cariYok;
  kosullariCiz();
  guncelle();
}

void OtomatikIlan::kosullariCiz() {
  bilesenler::duzeniBosalt(kosulPaneli_->layout());
  // Without conditions the panel stays empty, and guncelle() hides it as well.
  if (!kosullar_) return;
  auto *ac = new QToolButton(kosulPaneli_);
  ac->setObjectName(QStringLiteral("kosullar"));
  ac->setText(QStringLiteral("▸ ") + kosullar_->baslik);
  ac->setCheckable(true);
  ac->setAutoRaise(true);
  auto *maddeler = new QWidget(kosulPaneli_);
  maddeler->setObjectName(QStringLiteral("maddeler"));
  auto *md = new QVBoxLayout(maddeler);
  md->setContentsMargins(12, 0, 0, 0);
  for (const QString &m : kosullar_->maddeler)
    md->addWidget(ayarEtiketi(QStringLiteral("• ") + m, maddeler, ogeler::Rol::ikincil));
  // The list starts folded and the button's toggle shows it. New conditions build both anew, so an
  // opened list is folded again.
  maddeler->hide();
  connect(ac, &QToolButton::toggled, maddeler, &QWidget::setVisible);
  kosulPaneli_->layout()->addWidget(ac);
  kosulPaneli_->layout()->addWidget(maddeler);
}

QCoro::Task<> OtomatikIlan::altUcretOku() {
  QPointer<OtomatikIlan> ben(this);
  // No minimum text without the answer.
  const auto c = co_await sessizOku(paket_ilanlari::altUcretOku());
  // altUcret_ stays as it was, and guncelle() shows the minimum only when it is a number.
  if (!ben || !c || !*c) co_return;
  ben->altUcret_ = **c;
  ben->guncelle();
}

QCoro::Task<> OtomatikIlan::tarifeOku() {
  QPointer<OtomatikIlan> ben(this);
  // No system tariff: the own tariff rows stay.
  const auto c = co_await sessizOku(paket_ilanlari::tarifeOku());
  if (!ben || !c || !*c) co_return;
  // From here on tarife_ switches the form: guncelle() hides the own tariff rows and shows the
  // sentence, and the checks of those rows report nothing.
  ben->tarife_ = **c;
  ben->guncelle();
}

// Fills the form from the stored settings. The consent tick is left alone: an earlier consent only
// sets oncedenOnayli_, which adds a remark to the text and does not tick the row.
QCoro::Task<> OtomatikIlan::ayarOku() {
  QPointer<OtomatikIlan> ben(this);
  // The first values stay.
  const auto cevap = co_await sessizOku(paket_ilanlari::otomatikAyarOku(kod_));
  if (!ben || !cevap || !*cevap) co_return;
  const paket_ilanlari::OtomatikAyar &c = **cevap;
  acik_ = c.acik;
  const Json &b = c.beklemeDk;
  // A null gives "10", the same text the field starts with. Setting it can trigger guncelle()
  // through textChanged while the members below still hold old values.
  alanlar_[QStringLiteral("bekleme")]->setText(b.is_null() ? QStringLiteral("10") : deger::metinHali(b));
  alanlar_[QStringLiteral("yakin")]->setText(alanMetni(c.ucretYakin));
  // Without a stored duration the form uses 30 minutes, the entry guncelle() also falls back to.
  sure_ = int(c.sureDk.value_or(30));
  odeme_ = c.haftalik ? QStringLiteral("haftalik") : QStringLiteral("kapida");
  // The two distances fall back to 5 and 1 km, whereas the fees below become empty fields when
  // null, because a fee has no default to show.
  alanlar_[QStringLiteral("tabanKm")]->setText(c.tabanKm.is_null() ? QStringLiteral("5")
                                                                   : alanMetni(c.tabanKm));
  alanlar_[QStringLiteral("ekKm")]->setText(c.ekKm.is_null() ? QStringLiteral("1") : alanMetni(c.ekKm));
  alanlar_[QStringLiteral("ekUcret")]->setText(alanMetni(c.ekUcret));
  alanlar_[QStringLiteral("yogunUcret")]->setText(alanMetni(c.yogunUcret));
  yogunBas_->ayarla(c.yogunBas);
  yogunBit_->ayarla(c.yogunBit);
  alanlar_[QStringLiteral("otomobil")]->setText(alanMetni(c.otomobil));
  alanlar_[QStringLiteral("kamyonet")]->setText(alanMetni(c.kamyonet));
  alanlar_[QStringLiteral("kamyon")]->setText(alanMetni(c.kamyon));
  oncedenOnayli_ = c.onayli;
  // Needed although the waiting time's signal may already have refreshed the form: sure_, odeme_
  // and oncedenOnayli_ were set after it, and an unchanged text sends no signal.
  guncelle();
}

// Brings the widgets in line with the members. It may be called at any time once the constructor
// has created them; apart from the waiting time's text, which decides about the button, it reads
// members and leaves the typed fields alone.
void OtomatikIlan::guncelle() {
  const bool sistem = bool(tarife_);
  baslik_->setText(sistem ? QStringLiteral("İlan") : QStringLiteral("Kurye ücreti ve ilan"));
  cumle_->setVisible(sistem);
  if (sistem) cumle_->setText(ucretCumlesi(*tarife_));
  kendiTarife_->setVisible(!sistem);
  const Json &enAz = altUcret_;
  // The minimum is shown for a number only, so neither a missing answer nor a null leaves an empty
  // pair of brackets.
  enAz_->setVisible(enAz.is_number());
  enAz_->setText(enAz.is_number()
                     ? QStringLiteral(" (en az ") + para::ham(deger::metinHali(enAz), para::Birim::Tl) +
                           QStringLiteral(")")
                     : QString());
  const int si = sureSecimi_->findData(sure_);
  // A duration that is not offered shows as the 30 minute entry. sure_ itself is not changed here,
  // so it keeps its value until the user picks another.
  sureSecimi_->setCurrentIndex(si >= 0 ? si : sureSecimi_->findData(30));
  // Rebuilt each time because cariYok_ decides whether "haftalik" is offered, and the approval may
  // arrive after the first drawing.
  odemeSecimi_->clear();
  odemeSecimi_->addItem(QStringLiteral("Paket tesliminde"), QStringLiteral("kapida"));
  if (!cariYok_) odemeSecimi_->addItem(QStringLiteral("Cari (haftalık / aylık)"), QStringLiteral("haftalik"));
  // findData gives -1 for a value that is not offered, and max turns that into the first entry.
  // odeme_ keeps its value, so "haftalik" is selected again once the account entry appears.
  odemeSecimi_->setCurrentIndex(std::max(0, odemeSecimi_->findData(odeme_)));

  acikSatiri_->seciliAyarla(acik_);
  kosulPaneli_->setVisible(acik_ && kosullar_);
  onaySatiri_->setVisible(acik_);
  onaySatiri_->seciliAyarla(onay_);
  const std::optional<QString> onay = kosullar_ ? kosullar_->onay : std::nullopt;
  onayMetni_->setText(onay.value_or(QStringLiteral("Sorumluluk reddini onaylıyorum.")) +
                      QStringLiteral(" Bu onay otomatik açılan her ilan için geçerlidir.") +
                      (oncedenOnayli_ ? QStringLiteral(" (Daha önce onayladınız.)") : QString()));
  // With automatic listing on, the waiting time must read as a whole number:
  // an empty or unreadable one would go out as 0 and list every waiting
  // package at once.
  bool beklemeTam = false;
  alanlar_[QStringLiteral("bekleme")]->text().trimmed().toInt(&beklemeTam);
  // Saving with automatic listing off is possible without consent. With it on, "10" and a ticked
  // consent enable the button, while "10" alone or a consent with an empty field does not.
  kaydet_->setEnabled(!acik_ || (onay_ && beklemeTam));
  hataSatiri_->setVisible(!hata_.isEmpty());
  hataSatiri_->setText(hata_);
  basariSatiri_->setVisible(!basari_.isEmpty());
  basariSatiri_->setText(basari_);
}

// Checks the fields, collects the form into one record and sends it. On failure the form stays as
// typed, consent included, so the user can try again.
QCoro::Task<> OtomatikIlan::_kaydet() {
  QPointer<OtomatikIlan> ben(this);
  hata_.clear();
  basari_.clear();
  // Takes the last result off the screen first, so that an old success text does not stand beside
  // a field that now fails its check.
  guncelle();
  // A wrong field is named under it; nothing is sent and nothing typed lost.
  if (!denetim_->denetle()) co_return;
  bool tam = false;
  const int bekleme = alanlar_[QStringLiteral("bekleme")]->text().trimmed().toInt(&tam);
  auto n = [this](const char *ad) { return _n(alanlar_[QString::fromLatin1(ad)]->text()); };
  // An empty box means no time, which goes out as an absent value and not as an empty string.
  auto saat = [](const QString &s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
  paket_ilanlari::OtomatikAyarYazimi y;
  y.acik = acik_;
  // An unreadable waiting time becomes 0. An empty field passes the check only while automatic
  // listing is off, so in that case 0 accompanies acik = false.
  y.beklemeDk = tam ? bekleme : 0;
  y.ucretYakin = n("yakin");
  y.sureDk = sure_;
  y.odemeSekli = odeme_;
  y.kosulOnay = onay_;
  y.tabanKm = n("tabanKm");
  y.ekKm = n("ekKm");
  y.ekUcret = n("ekUcret");
  y.yogunUcret = n("yogunUcret");
  y.yogunBas = saat(yogunBas_->saat());
  y.yogunBit = saat(yogunBit_->saat());
  y.otomobil = n("otomobil");
  y.kamyonet = n("kamyonet");
  y.kamyon = n("kamyon");
  // Copies of what is being sent. The user may tap both rows while the write is running, and the
  // messages afterwards must speak of the saved values.
  const bool onayli = onay_;
  const bool acik = acik_;
  try {
    co_await paket_ilanlari::otomatikAyarKaydet(kod_, std::move(y));
  } catch (...) {
    if (!ben) co_return;
    ben->hata_ = stok_ortak::stokHata(std::current_exception());
    ben->guncelle();
    co_return;
  }
  if (!ben) co_return;
  // Set only when this save carried the consent; an earlier true is never taken back here.
  if (onayli) ben->oncedenOnayli_ = true;
  // A consent counts for one save. With automatic listing on, the button is therefore disabled
  // after a success until the row is ticked again.
  ben->onay_ = false;
  ben->basari_ =
      acik ? QStringLiteral("Kaydedildi; havuzda / hazırda bekleyen paketler kendiliğinden ilana çıkacak.")
           : QStringLiteral(
                 "Kaydedildi; otomatik ilan kapalı (ücret ve süre Kurye ata'da varsayılan "
                 "olarak dolar).");
  ben->guncelle();
}

// ------------------------------------------------------------ payment on account

CariOdeme::CariOdeme(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("cariOdeme"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // The two fields are created once and outlive the drawings, so what was typed survives a redraw,
  // such as the one after changing the period or after a refused application.
  unvan_ = new QLineEdit;
  unvan_->setObjectName(QStringLiteral("unvan"));
  unvan_->setPlaceholderText(QStringLiteral("Şirket unvanı"));
  vkn_ = new QLineEdit;
  vkn_->setObjectName(QStringLiteral("vkn"));
  vkn_->setPlaceholderText(QStringLiteral("Vergi no"));
  vkn_->setMaximumWidth(140);
  // The two fields belong to the section, whatever the form shows.
  unvan_->setParent(this);
  vkn_->setParent(this);
  unvan_->hide();
  vkn_->hide();
  ciz();
  oku();
}

// Takes over an answered record. kayit_ is always replaced, but without a stored period the form's
// choices and the two texts remain, so a record of a firm that never applied does not wipe them.
void CariOdeme::_al(const paket_ilanlari::CariKaydi &kayit) {
  kayit_ = kayit;
  if (!kayit.turVar) return;
  tur_ = kayit.haftalik ? QStringLiteral("haftalik") : QStringLiteral("aylik");
  // A day missing from the record keeps the value held so far.
  if (kayit.kesim) kesim_ = *kayit.kesim;
  if (kayit.odeme) odeme_ = *kayit.odeme;
  unvan_->setText(kayit.unvan);
  vkn_->setText(kayit.vkn);
}

QCoro::Task<> CariOdeme::oku() {
  QPointer<CariOdeme> ben(this);
  // A failed reading leaves the section empty.
  const auto c = co_await sessizOku(paket_ilanlari::cariKaydiOku(kod_));
  if (!ben || !c || !*c) co_return;
  ben->_al(**c);
  ben->ciz();
}

QCoro::Task<> CariOdeme::_gonder() {
  QPointer<CariOdeme> ben(this);
  hata_.clear();
  ciz();
  // Read after ciz(), which is possible because the two fields are kept through a redraw. The
  // values are copied into the request before the wait, so later typing does not alter it.
  paket_ilanlari::CariIstegi istek{tur_, kesim_, odeme_, unvan_->text(), vkn_->text()};
  try {
    const std::optional<paket_ilanlari::CariKaydi> c =
        co_await paket_ilanlari::cariIsteKaydi(kod_, std::move(istek));
    if (!ben) co_return;
    if (c) ben->_al(*c);
    // The form closes on success only. After an error it stays open, and cariFormu() shows hata_
    // above its buttons with the texts still filled in.
    ben->formAcik_ = false;
  } catch (...) {
    if (!ben) co_return;
    ben->hata_ = stok_ortak::stokHata(std::current_exception());
  }
  ben->ciz();
}

QCoro::Task<> CariOdeme::_kapat() {
  QPointer<CariOdeme> ben(this);
  // A failed closing changes nothing and says nothing.
  const auto c = co_await sessizOku(paket_ilanlari::cariKapatKaydi(kod_));
  // On an answer the new record replaces the old one, and the state line and buttons follow from
  // its durum.
  if (!ben || !c || !*c) co_return;
  ben->_al(**c);
  ben->ciz();
}

// Rebuilds the section from kayit_, formAcik_ and hata_. With no record it is empty; with kapali
// set it is a single note; otherwise it is the state line followed by either the buttons or the
// form.
void CariOdeme::ciz() {
  // The two fields must leave the form before the layout is emptied, or they would be destroyed
  // along with it and the pointers would dangle.
  unvan_->setParent(this);
  vkn_->setParent(this);
  unvan_->hide();
  vkn_->hide();
  bilesenler::duzeniBosalt(duzen_);
  if (!kayit_) return;
  auto *w = new QWidget(this);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->addWidget(ayrac(w));
  // This comes before the state and the form, so a closed service hides an existing application
  // and an open form too.
  if (kayit_->kapali) {
    d->addWidget(
        ayarEtiketi(QStringLiteral("Cari (haftalık / aylık) ödeme şimdilik kapalı: kurye ücreti paket "
                                   "tesliminde nakit ya da POS ile ödenir."),
                    w, ogeler::Rol::ikincil, QStringLiteral("kapali")));
    duzen_->addWidget(w);
    return;
  }
  d->addWidget(kalin(ayarEtiketi(QStringLiteral("Cari ödeme (haftalık / aylık) — kurumsal işletmeler"), w)));
  const QString durum = kayit_->durum;
  durumSatiri(d, w, durum);
  if (!formAcik_)
    d->addLayout(dugmeSatiri(w, durum));
  else
    d->addWidget(cariFormu(w));
  duzen_->addWidget(w);
}

// The state of the application with its refusal note, or the invitation.
void CariOdeme::durumSatiri(QVBoxLayout *d, QWidget *w, const QString &durum) {
  // An empty durum means that no application exists; dugmeSatiri() uses the same test for its
  // labels and for the closing button.
  if (!durum.isEmpty()) {
    // An unknown state gets an empty label but still shows the record's own text, in the warning
    // look that anything other than "onayli" receives.
    const QString etiket = durum == QLatin1String("onayli")       ? QStringLiteral("ONAYLI")
                           : durum == QLatin1String("bekliyor")   ? QStringLiteral("ADMİN ONAYI BEKLİYOR")
                           : durum == QLatin1String("reddedildi") ? QStringLiteral("ONAYLANMADI")
                                                                  : QString();
    const QString rol =
        durum == QLatin1String("onayli") ? QStringLiteral("basariKoyu") : QStringLiteral("uyariKoyu");
    // The label mixes the record's text with bold markup, so that text is escaped; a "<" in it
    // would otherwise be read as a tag.
    QString t = kayit_->yazi.toHtmlEscaped() + QStringLiteral(" · <b>") + etiket.toHtmlEscaped() +
                QStringLiteral("</b>");
    const QString ret = kayit_->redNotu;
    auto *l = ayarEtiketi(QString(), w, std::nullopt, QStringLiteral("durum"));
    l->setProperty("durumRolu", rol);
    ogeler::rol(l, durum == QLatin1String("onayli") ? ogeler::Rol::basari : ogeler::Rol::uyari);
    l->setText(t);
    d->addWidget(l);
    // The note depends on its own text and not on the state, so it is shown whenever the record
    // has one.
    if (!ret.isEmpty())
      d->addWidget(ayarEtiketi(QStringLiteral(" · ") + ret, w, ogeler::Rol::hata, QStringLiteral("redNotu")));
  } else {
    d->addWidget(
        ayarEtiketi(QStringLiteral("Paket ilanlarında kurye ücretini kapıda değil, dönem sonunda toplu "
                                   "ödemek için başvurun. Admin onayından sonra açılır."),
                    w, ogeler::Rol::ikincil, QStringLiteral("davet")));
  }
}

// Draws again on the next turn: the taps that ask for it come from widgets
// of the drawing.
void CariOdeme::sonraCiz() {
  QPointer<CariOdeme> ben(this);
  // The section is also the timer's context object, so the call is dropped if the section is
  // destroyed before the next turn.
  QTimer::singleShot(0, this, [ben] {
    if (ben) ben->ciz();
  });
}

// "Cari ödeme için başvur" or "Değiştir", and "Cari ödemeyi kapat" once applied.
QHBoxLayout *CariOdeme::dugmeSatiri(QWidget *w, const QString &durum) {
  QPointer<CariOdeme> ben(this);
  auto *s = new QHBoxLayout;
  auto *b = new QPushButton(
      durum.isEmpty() ? QStringLiteral("Cari ödeme için başvur") : QStringLiteral("Değiştir"), w);
  b->setObjectName(QStringLiteral("formuAc"));
  ogeler::rol(b, ogeler::Rol::cizgili);
  connect(b, &QPushButton::clicked, this, [ben] {
    if (!ben) return;
    // Only the flag changes now; the form itself is built by the later ciz(), after this button's
    // click has been dealt with.
    ben->formAcik_ = true;
    ben->sonraCiz();
  });
  s->addWidget(b);
  if (!durum.isEmpty()) {
    auto *k = new QPushButton(QStringLiteral("Cari ödemeyi kapat"), w);
    k->setObjectName(QStringLiteral("kapat"));
    ogeler::rol(k, ogeler::Rol::tehlikeCizgi);
    // Closing acts at once, without a question, as the firm screens do.
    connect(k, &QPushButton::clicked, this, [ben] {
      if (ben) ben->_kapat();
    });
    s->addWidget(k);
  }
  s->addStretch();
  return s;
}

// The application form: the period, the days, the firm's fields, the texts
// to accept and the buttons.
QFrame *CariOdeme::cariFormu(QWidget *w) {
  auto *kutu = new QFrame(w);
  kutu->setObjectName(QStringLiteral("cariFormu"));
  ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("padding:8px;border-radius:8px;"));
  auto *kd = new QVBoxLayout(kutu);
  turSatirlari(kd, kutu);
  kd->addLayout(gunSatiri(kutu));
  auto *alanlar = new QHBoxLayout;
  // Borrows the lasting fields for this drawing. show() is needed because ciz() hid them
  // explicitly, and a widget hidden that way does not reappear with its parent. The next ciz()
  // takes them back.
  unvan_->setParent(kutu);
  vkn_->setParent(kutu);
  unvan_->show();
  vkn_->show();
  alanlar->addWidget(unvan_, 1);
  alanlar->addWidget(vkn_);
  kd->addLayout(alanlar);
  auto *taahhut = ayarEtiketi(kayit_->taahhut, kutu, std::nullopt, QStringLiteral("taahhut"));
  ogeler::rol(taahhut, ogeler::Rol::uyariKutusu, QStringLiteral("padding:8px;"));
  kd->addWidget(taahhut);
  kd->addWidget(ayarEtiketi(QStringLiteral("Kurye başvururken şunu görür ve kabul eder: “") +
                                kayit_->kuryeMetni + QStringLiteral("”"),
                            kutu, ogeler::Rol::ikincil, QStringLiteral("kuryeMetni")));
  // hata_ is drawn only here, so an error is visible while the form is open.
  if (!hata_.isEmpty()) kd->addWidget(ayarEtiketi(hata_, kutu, ogeler::Rol::hata, QStringLiteral("hata")));
  kd->addLayout(formDugmeleri(kutu));
  return kutu;
}

// "Haftalık" and "Aylık"; a choice sets the period's days.
void CariOdeme::turSatirlari(QVBoxLayout *kd, QFrame *kutu) {
  QPointer<CariOdeme> ben(this);
  for (const auto &[deger, yazi] : {std::pair{QStringLiteral("haftalik"), QStringLiteral("Haftalık")},
                                    std::pair{QStringLiteral("aylik"), QStringLiteral("Aylık")}}) {
    auto *r = new SecimSatiri(
        ayarEtiketi(yazi, nullptr),
        [ben, v = deger] {
          if (!ben) return;
          ben->tur_ = v;
          const bool haftalik = v == QLatin1String("haftalik");
          // The days mean different things in the two periods, so old ones cannot be kept:
          // "haftalik" gets 7 and 3, which gunSecenekleri() names Pazar and Çarşamba, and "aylik"
          // gets the 30th and the 5th. Tapping the period that is already chosen resets the days
          // as well.
          ben->kesim_ = haftalik ? 7 : 30;
          ben->odeme_ = haftalik ? 3 : 5;
          // The day lists depend on tur_, so the whole form is drawn again, though not from within
          // the tapped row.
          ben->sonraCiz();
        },
        tur_ == deger, false, kutu);
    r->setObjectName(QStringLiteral("tur-") + deger);
    kd->addWidget(r);
  }
}

// "Hesap kesimi" and "Ödeme" with their day choices.
QHBoxLayout *CariOdeme::gunSatiri(QFrame *kutu) {
  QPointer<CariOdeme> ben(this);
  // Builds one day list for the current period. The setter receives the day number from the item
  // data, not the index, which is one lower.
  auto gunSecimi = [this, kutu](const QString &ad, int deger, std::function<void(int)> ayarla) {
    auto *c = new QComboBox(kutu);
    c->setObjectName(ad);
    for (const auto &[g, yazi] : gunSecenekleri(tur_)) c->addItem(yazi, g);
    // Bounded only in what is shown; the state keeps its value until a choice.
    c->setCurrentIndex(c->findData(gosterilenGun(tur_, deger)));
    connect(c, &QComboBox::activated, this, [c, ayarla](int i) { ayarla(c->itemData(i).toInt()); });
    return c;
  };
  auto *gunler = new QHBoxLayout;
  gunler->addWidget(ayarEtiketi(QStringLiteral("Hesap kesimi"), kutu));
  gunler->addWidget(gunSecimi(QStringLiteral("kesim"), kesim_, [ben](int g) {
    if (ben) ben->kesim_ = g;
  }));
  gunler->addWidget(ayarEtiketi(QStringLiteral("· Ödeme"), kutu));
  gunler->addWidget(gunSecimi(QStringLiteral("odemeGunu"), odeme_, [ben](int g) {
    if (ben) ben->odeme_ = g;
  }));
  gunler->addStretch();
  return gunler;
}

// "… · Başvur" and "Vazgeç".
QHBoxLayout *CariOdeme::formDugmeleri(QFrame *kutu) {
  QPointer<CariOdeme> ben(this);
  auto *s = new QHBoxLayout;
  auto *gonder = new QPushButton(QStringLiteral("Okudum, ödeme taahhüdünü onaylıyorum · Başvur"), kutu);
  gonder->setObjectName(QStringLiteral("basvur"));
  ogeler::rol(gonder, ogeler::Rol::birincil);
  connect(gonder, &QPushButton::clicked, this, [ben] {
    if (ben) ben->_gonder();
  });
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), kutu);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  ogeler::rol(vazgec, ogeler::Rol::sessiz);
  connect(vazgec, &QPushButton::clicked, this, [ben] {
    if (!ben) return;
    // Cancelling closes the form but leaves the chosen days and the typed texts in place for the
    // next opening.
    ben->formAcik_ = false;
    ben->sonraCiz();
  });
  s->addWidget(gonder);
  s->addWidget(vazgec);
  s->addStretch();
  return s;
}

// ------------------------------------------------------------ the card

IlanSecimAyari::IlanSecimAyari(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("ilanSecimAyari"));
  auto *icerik = new QWidget;
  ic_ = new QVBoxLayout(icerik);
  ic_->setContentsMargins(0, 0, 0, 0);
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  dis->addWidget(new stok_ortak::SKart(icerik, QMargins(16, 16, 16, 16), this));
  // The selection part has a layout of its own, so ciz() can empty it without touching the
  // sections that are later added below it.
  secimYeri_ = new QVBoxLayout;
  ic_->addLayout(secimYeri_);
  // Hidden until there is a selection record; ciz() calls show() only after its test for secim_.
  hide();
  ciz();
  // The three readings may finish in any order. Conditions or an approval that come before the
  // selection are kept in members and passed to OtomatikIlan's constructor; later ones reach it
  // through girdilerAyarla().
  secimOku();
  kosulOku();
  cariOku();
}

QCoro::Task<> IlanSecimAyari::secimOku() {
  QPointer<IlanSecimAyari> ben(this);
  // Without the selection record the card stays empty.
  const auto c = co_await sessizOku(paket_ilanlari::secimKaydiOku(kod_));
  // Only the outer value is tested here, as the answer is the record itself.
  if (!ben || !c) co_return;
  ben->secim_ = *c;
  ben->ciz();
}

QCoro::Task<> IlanSecimAyari::kosulOku() {
  QPointer<IlanSecimAyari> ben(this);
  // No conditions shown.
  const auto c = co_await sessizOku(paket_ilanlari::firmaKosullariOku());
  if (!ben || !c) co_return;
  ben->kosullar_ = *c;
  // otomatik_ is null until the first full drawing; the stored value is then picked up when the
  // section is created.
  if (ben->otomatik_) ben->otomatik_->girdilerAyarla(ben->kosullar_, !ben->cariOnayli_);
}

QCoro::Task<> IlanSecimAyari::cariOku() {
  QPointer<IlanSecimAyari> ben(this);
  // A failed reading counts as not approved.
  const auto c = co_await sessizOku(paket_ilanlari::cariKaydiOku(kod_));
  if (!ben || !c) co_return;
  // Both a missing record and any state other than "onayli" count as not approved, for example
  // "bekliyor".
  ben->cariOnayli_ = *c && (*c)->durum == QLatin1String("onayli");
  if (ben->otomatik_) ben->otomatik_->girdilerAyarla(ben->kosullar_, !ben->cariOnayli_);
}

// Writes the mode and, from the waiting time box, the minutes. The mode rows pass a null duration,
// so they choose no waiting time of their own.
QCoro::Task<> IlanSecimAyari::_degistir(QString mod, Json sureDk) {
  QPointer<IlanSecimAyari> ben(this);
  mesaj_.clear();
  // Clears the old message at once. The marked mode is still the stored one, since secim_ changes
  // only with the answer.
  ciz();
  try {
    const Json c = co_await paket_ilanlari::secimModuYaz(kod_, mod, sureDk);
    if (!ben) co_return;
    // The answer is combined with the record held so far instead of replacing it; an empty record
    // stands in if there is none.
    ben->secim_ = paket_ilanlari::secimKaydiUstune(ben->secim_.value_or(paket_ilanlari::SecimKaydi{}), c);
    ben->mesaj_ = QStringLiteral("Kaydedildi.");
  } catch (...) {
    if (!ben) co_return;
    ben->mesaj_ = stok_ortak::stokHata(std::current_exception());
  }
  ben->ciz();
}

// Draws the selection part again on each call but creates the sections below it only once. Until
// the record arrives it returns at once and the card stays hidden.
void IlanSecimAyari::ciz() {
  if (!secim_) return;
  show();
  bilesenler::duzeniBosalt(secimYeri_);
  auto *w = new QWidget;
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->addWidget(kalin(ayarEtiketi(QStringLiteral("Paket ilanı ayarları"), w)));
  d->addWidget(ayarEtiketi(QStringLiteral("Başvuran kuryeyi kim seçsin?"), w));
  const QString mod = secim_->mod;
  const int n = secim_->sureDk;
  QPointer<IlanSecimAyari> ben(this);
  // The descriptions are made for the stored waiting time, so a new duration changes their text on
  // the next drawing.
  for (const auto &s : paket_ilan::_secimSecenekleri(n)) {
    auto *m = new QWidget;
    auto *md = new QVBoxLayout(m);
    md->setContentsMargins(0, 0, 0, 0);
    md->addWidget(ayarEtiketi(s.baslik, m, std::nullopt, QStringLiteral("baslik")));
    md->addWidget(ayarEtiketi(s.aciklama, m, ogeler::Rol::ikincil));
    // An empty mode means that nothing was chosen yet, and then no row is marked.
    auto *r = new SecimSatiri(
        m,
        [ben, deger = s.deger] {
          if (ben) ben->_degistir(deger, Json());
        },
        !mod.isEmpty() && mod == s.deger, false, w);
    r->setObjectName(QStringLiteral("mod-") + s.deger);
    d->addWidget(r);
  }
  // Only these two modes use a waiting time; the box resends the current mode together with the
  // new minutes.
  if (mod == QLatin1String("puan") || mod == QLatin1String("yakin")) {
    auto *s = new QHBoxLayout;
    s->addWidget(ayarEtiketi(QStringLiteral("Bekleme süresi"), w));
    auto *c = new QComboBox(w);
    c->setObjectName(QStringLiteral("bekleme"));
    for (int dk : paket_ilan::beklemeSureleri()) c->addItem(QString::number(dk) + QStringLiteral(" dk"), dk);
    const int i = c->findData(n);
    // A stored time that is not offered shows as the first entry; nothing is written until the
    // user picks one.
    c->setCurrentIndex(i >= 0 ? i : 0);
    // The connection is tied to this drawing's widget and holds the mode by value, so it ends with
    // the drawing that showed that mode.
    connect(c, &QComboBox::activated, w, [ben, c, mod](int i) {
      if (ben) ben->_degistir(mod, Json(c->itemData(i).toInt()));
    });
    s->addWidget(c);
    s->addStretch();
    d->addLayout(s);
  }
  // "elle" is the mode this note leaves out; with no mode chosen there is nothing to point out
  // either.
  if (!mod.isEmpty() && mod != QLatin1String("elle"))
    d->addWidget(
        ayarEtiketi(QStringLiteral("Otomatik seçimde, her paket için istenen sorumluluk reddini bu ilanlar "
                                   "için önceden onaylamış olursunuz; seçilen kurye ve paket bilgisi size "
                                   "bildirim olarak gelir."),
                    w, ogeler::Rol::uyari, QStringLiteral("otomatikNotu")));
  // Errors come in the same line as the success text.
  if (!mesaj_.isEmpty()) d->addWidget(ayarEtiketi(mesaj_, w, ogeler::Rol::basari, QStringLiteral("mesaj")));
  secimYeri_->addWidget(w);
  // The sections hold typed texts, open forms and their own readings. Building them again after a
  // change of mode would lose the input and repeat the requests.
  if (bolumler_) return;
  bolumler_ = new QWidget;
  auto *b = new QVBoxLayout(bolumler_);
  b->setContentsMargins(0, 0, 0, 0);
  b->addWidget(new OzelPaketAyari(kod_, bolumler_));
  b->addWidget(ayrac(bolumler_));
  // Receives what is known at this moment. The approval is passed inverted, because the section
  // asks whether the account payment is missing.
  otomatik_ = new OtomatikIlan(kod_, kosullar_, !cariOnayli_, bolumler_);
  b->addWidget(otomatik_);
  b->addWidget(new CariOdeme(kod_, bolumler_));
  auto *gecmis = new QPushButton(QStringLiteral("İlan paketleri ve cari ödemeler (Geçmiş)"), bolumler_);
  gecmis->setObjectName(QStringLiteral("gecmis"));
  ogeler::rol(gecmis, ogeler::Rol::baglanti, QStringLiteral("text-decoration:underline;"));
  connect(gecmis, &QPushButton::clicked, this, [] { panel::sayfaAc(Sayfa::gecmis); });
  b->addWidget(gecmis, 0, Qt::AlignLeft);
  ic_->addWidget(bolumler_);
}
