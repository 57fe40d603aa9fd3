/*
 * Shows a business's open join requests as a card of clickable rows and carries out the answer
 * chosen in a request's dialog. A live stream replaces the list and redraws the card, which hides
 * when there is neither a request nor a message. Accepting and rejecting run through one wrapper
 * that marks the phone as busy, turns the outcome into the card's message and redraws; blocking
 * asks for a reason and reports by itself. The widget can be destroyed during an await, so code
 * that uses it afterwards checks a guarded pointer first.
 */
#include "kuryeler/katilim_talepleri.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "kuryeler/teslim_kurye.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tiklanir.h"
#include "ortak/teslim/kurye_istihdam.h"
#include "tema/kurye_detay_renkleri.h"
#include "tema/tema.h"
#include "veri/engeller.h"
#include "zemvar/paketler.h"

namespace kdr = kurye_detay_renkleri;
using DR = kurye_detay_renkleri::R;

namespace katilim_talepleri {

QString isEtiketi(const QString &isTuru) {
  static const QList<std::pair<const char *, const char *>> etiketler{
      {"sofor", "Şoför"},       {"garson", "Garson"},     {"mutfak", "Mutfak"},    {"kasa", "Kasa"},
      {"depo", "Depo"},         {"uretim", "Üretim"},     {"usta", "Usta"},        {"satis", "Satış"},
      {"temizlik", "Temizlik"}, {"guvenlik", "Güvenlik"}, {"buro", "Büro / ofis"}, {"diger", "Diğer"}};
  for (const auto &[k, v] : etiketler)
    if (isTuru == QLatin1String(k)) return QString::fromUtf8(v);
  return isTuru;
}

// Each optional part brings its own separator, so a missing one leaves no stray dot. With courier
// number 17, no kind of work and hedefHat 2, the phone is followed by " · Kurye No 17 · Ana firma
// 2"; hedefHat 0 or 1 adds nothing.
QString ikinciSatir(const KatilimTalebi &t) {
  QString s = t.telefon.isEmpty() ? t.tel : t.telefon;
  if (!t.kuryeNo.isEmpty()) s += QStringLiteral(" · Kurye No ") + t.kuryeNo;
  if (!t.isTuru.isEmpty())
    s += QStringLiteral(" · ") + isEtiketi(t.isTuru) +
         QStringLiteral(" olarak (kabul edilince Çalışanlar'a bu türle eklenir)");
  if (t.hedefHat >= 2) s += QStringLiteral(" · Ana firma ") + QString::number(t.hedefHat);
  return s;
}

QString ad(const KatilimTalebi &t) { return t.adSoyad.isEmpty() ? t.tel : t.adSoyad; }

QCoro::Task<bool> kuryeyiEngelle(QWidget *baglam, QString sahip, QString tel, QString ad) {
  // The parent can be destroyed while the dialog or the block is awaited; the pointer then reads
  // null and the notices are skipped.
  QPointer<QWidget> b(baglam);
  auto *d = new QDialog(baglam);
  d->setObjectName(QStringLiteral("kuryeEngelle"));
  d->setWindowTitle(ad + QStringLiteral(" engellensin mi?"));
  auto *y = new QVBoxLayout(d);
  y->addWidget(ayar_ortak::yazi(ad + QStringLiteral(" engellensin mi?"), d,
                                QStringLiteral("font-weight:bold;font-size:16px;")));
  y->addWidget(ayar_ortak::yazi(QStringLiteral("Sebep (yalnız siz ve sistem yöneticisi görür)"), d));
  auto *alan = new QLineEdit(d);
  alan->setObjectName(QStringLiteral("sebep"));
  y->addWidget(alan);
  auto *dugmeler = new QHBoxLayout;
  dugmeler->addStretch();
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), d);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  auto *engelle = new QPushButton(QStringLiteral("Engelle"), d);
  engelle->setObjectName(QStringLiteral("engelle"));
  ogeler::rol(engelle, ogeler::Rol::tehlike,
              QStringLiteral("QPushButton{border-radius:4px;padding:6px 14px;}"));
  dugmeler->addWidget(vazgec);
  dugmeler->addWidget(engelle);
  y->addLayout(dugmeler);
  // The answer is taken when "Engelle" is pressed; the dialog goes after.
  auto cevap = std::make_shared<std::optional<QString>>();
  QObject::connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
  // The text goes into storage shared by this slot and the coroutine, so nothing has to be read
  // from the line edit after the wait.
  QObject::connect(engelle, &QPushButton::clicked, d, [d, alan, cevap] {
    *cevap = alan->text().trimmed();
    d->accept();
  });
  co_await bilesenler::diyalogBekle(d);
  // An empty optional means the dialog closed without "Engelle". The length is that of the trimmed
  // text: "  ab " counts as 2 and blocks nobody, "abc" is enough.
  if (!*cevap || (*cevap)->size() < 3) co_return false;
  const QString sebep = **cevap;
  try {
    co_await engeller::kuryeEngelle(sahip, tel, sebep, std::nullopt);
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (b && b->isVisible()) bilesenler::bildir(b, m, true);
    co_return false;
  }
  if (b && b->isVisible()) bilesenler::bildir(b, QStringLiteral("İstek reddedildi ve kurye engellendi."));
  co_return true;
}

QCoro::Task<> basvuruProfiliAc(QWidget *baglam, QWidget *icerik, EylemKurucu eylemler) {
  auto *d = new QDialog(baglam);
  d->setObjectName(QStringLiteral("basvuruProfili"));
  d->setMaximumSize(720, 760);
  auto *y = new QVBoxLayout(d);
  y->setContentsMargins(16, 16, 16, 16);
  y->setSpacing(0);
  // The close function is copied into slots that may call it after a long operation, when the
  // dialog can already be gone; the guarded pointer turns such a late call into nothing.
  QPointer<QDialog> pd(d);
  const std::function<void()> kapat = [pd] {
    if (pd) pd->reject();
  };
  auto *ust = new QHBoxLayout;
  ust->addWidget(ayar_ortak::yazi(QStringLiteral("Katılım isteği"), d,
                                  QStringLiteral("font-weight:bold;font-size:16px;")),
                 1);
  // A widget can stand in one layout only, so the builder is called here for the upper row and
  // again below for the lower one, which gives two separate sets. The buttons arrive without a
  // parent and are given to the dialog.
  if (eylemler)
    for (QPushButton *e : eylemler(kapat)) {
      e->setParent(d);
      ust->addWidget(e);
    }
  auto *kapatDugmesi = new QPushButton(QStringLiteral("✕"), d);
  kapatDugmesi->setObjectName(QStringLiteral("kapat"));
  kapatDugmesi->setFlat(true);
  QObject::connect(kapatDugmesi, &QPushButton::clicked, d, kapat);
  ust->addWidget(kapatDugmesi);
  y->addLayout(ust);
  auto *alan = bilesenler::kaydirmaAlani(d);
  if (icerik) alan->setWidget(icerik);
  y->addWidget(alan, 1);
  y->addSpacing(8);
  auto *alt = new QHBoxLayout;
  alt->addStretch();
  if (eylemler)
    for (QPushButton *e : eylemler(kapat)) {
      e->setParent(d);
      alt->addWidget(e);
    }
  y->addLayout(alt);
  co_await bilesenler::diyalogBekle(d);
}

}  // namespace katilim_talepleri

namespace kt = katilim_talepleri;

namespace {
// A request's row: framed in green, tinted under the pointer; a press opens it.
class TalepSatiri : public bilesenler::Tiklanir<QFrame> {
 public:
  // The object name keeps the style on the row itself: a plain QFrame rule would frame the labels
  // too, since QLabel derives from QFrame. WA_Hover makes Qt repaint the row when the pointer
  // enters or leaves, as the :hover rule needs.
  TalepSatiri(std::function<void()> ac, QWidget *ust) : Tiklanir(std::move(ac), ust) {
    setObjectName(QStringLiteral("talepSatiri"));
    setAttribute(Qt::WA_Hover);
    setStyleSheet(QStringLiteral("QFrame#talepSatiri{border:2px solid %1;border-radius:8px;}"
                                 "QFrame#talepSatiri:hover{background:%2;}")
                      .arg(kdr::css(DR::talepKenar), kdr::css(DR::talepZemin)));
  }
};
}  // namespace

// The listener holds a plain `this`, which is why the destructor cancels the stream. Each delivery
// replaces the whole list, and the closing ciz() hides the card as long as there is nothing to
// show.
KatilimTalepleri::KatilimTalepleri(const Isletme &isletme, QWidget *ust) : QWidget(ust), isletme_(isletme) {
  setObjectName(QStringLiteral("katilimTalepleri"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  akis_ = KuryeIslemleri::katilimTalepleri(isletme_.kod);
  akis_->dinle([this](const QList<KatilimTalebi> &l) {
    talepler_ = l;
    ciz();
  });
  ciz();
}

KatilimTalepleri::~KatilimTalepleri() {
  if (akis_) akis_->iptal();
}

void KatilimTalepleri::ciz() {
  // The old body is taken out first and its pointer cleared at once, so the early return below
  // leaves no pointer to a removed widget.
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = nullptr;
  // A message alone keeps the card visible, so the result of answering the last request can still
  // be read.
  if (talepler_.isEmpty() && mesaj_.isEmpty()) {
    setVisible(false);
    Q_EMIT cizildi();
    return;
  }
  auto *icerik = new QWidget;
  auto *dz = new QVBoxLayout(icerik);
  dz->setContentsMargins(12, 12, 12, 12);
  dz->setSpacing(8);
  if (!mesaj_.isEmpty()) {
    auto *m = new QLabel(mesaj_, icerik);
    m->setObjectName(QStringLiteral("talepMesaji"));
    m->setWordWrap(true);
    ogeler::rol(m, ogeler::Rol::metin);
    dz->addWidget(m);
  }
  for (const KatilimTalebi &t : talepler_) {
    // The row keeps its own copy of the request, because the next delivery replaces talepler_ and
    // a reference into it would dangle.
    auto *satir = new TalepSatiri([this, t] { bilesenler::arkada(ac(t), this); }, icerik);
    auto *sd = new QHBoxLayout(satir);
    sd->setContentsMargins(12, 8, 12, 8);
    auto *sol = new QVBoxLayout;
    auto *ad = new QLabel(t.adSoyad.isEmpty() ? QStringLiteral("İsimsiz") : t.adSoyad, satir);
    ad->setTextFormat(Qt::PlainText);  // the applicant's name as written
    ad->setObjectName(QStringLiteral("talepAdi"));
    ogeler::rol(ad, ogeler::Rol::markaMetni, QStringLiteral("font-weight:bold;"));
    sol->addWidget(ad);
    auto *iki = new QLabel(kt::ikinciSatir(t), satir);
    iki->setObjectName(QStringLiteral("talepBilgisi"));
    iki->setWordWrap(true);
    ogeler::rol(iki, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    sol->addWidget(iki);
    sd->addLayout(sol, 1);
    auto *ayrinti = new QLabel(QStringLiteral("Ayrıntı ›"), satir);
    ogeler::rol(ayrinti, ogeler::Rol::markaMetni);
    sd->addWidget(ayrinti);
    // The labels let the pointer through, so a press or hover on the text reaches the row, which
    // is the clickable part.
    for (QLabel *l : {ad, iki, ayrinti}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    dz->addWidget(satir);
  }
  govde_ = new Bolum(QStringLiteral("Katılım talepleri"), icerik, QString::number(talepler_.size()), this);
  duzen_->addWidget(govde_);
  setVisible(true);
  Q_EMIT cizildi();
}

QCoro::Task<> KatilimTalepleri::ac(KatilimTalebi t) {
  QPointer<KatilimTalepleri> ben(this);
  auto *icerik = new QWidget;
  icerik->setObjectName(QStringLiteral("talepIcerigi"));
  auto *dz = new QVBoxLayout(icerik);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->addWidget(new KuryeProfili(t.tel, icerik));
  dz->addWidget(new CalismaGecmisi(isletme_.kod, t.tel, icerik));
  // The buttons' slots work on the list, so the builder needs it alive; once the list is gone it
  // returns no buttons.
  const kt::EylemKurucu eylemler = [ben, t](std::function<void()> kapat) {
    if (!ben) return QList<QPushButton *>{};
    return ben->_dugmeler(t, std::move(kapat));
  };
  co_await kt::basvuruProfiliAc(this, icerik, eylemler);
}

// Makes a fresh set of buttons for one request on every call, without a parent, so the caller must
// place them. The busy state is read at that moment: a dialog opened while this phone's operation
// runs gets disabled buttons.
QList<QPushButton *> KatilimTalepleri::_dugmeler(const KatilimTalebi &t, std::function<void()> kapat) {
  const bool mesgul = mesgul_ == t.tel;
  QList<QPushButton *> l;
  auto dugme = [&](const QString &metin, const char *ad, ogeler::Rol rol, const QString &stil) {
    auto *b = new QPushButton(metin);
    b->setObjectName(QString::fromLatin1(ad));
    ogeler::rol(b, rol);
    if (!stil.isEmpty()) b->setStyleSheet(stil);
    b->setEnabled(!mesgul);
    l << b;
    return b;
  };
  QPointer<KatilimTalepleri> ben(this);
  auto *sig = dugme(QStringLiteral("Sigortalı başlat"), "sigortali", ogeler::Rol::birincil, {});
  // With `this` as context the connection ends with the list. The request and `kapat` are copied,
  // since the slot runs after this call has returned.
  connect(sig, &QPushButton::clicked, this,
          [this, t, kapat] { bilesenler::arkada(ise(t, QStringLiteral("sigortali"), kapat), this); });
  auto *esnaf = dugme(
      QStringLiteral("Esnaf başlat"), "esnaf", ogeler::Rol::birincil,
      QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;padding:6px 14px;}")
          .arg(kdr::css(DR::esnafDugme), kdr::css(DR::kartZemini)));
  connect(esnaf, &QPushButton::clicked, this,
          [this, t, kapat] { bilesenler::arkada(ise(t, QStringLiteral("esnaf"), kapat), this); });
  auto *sureliB = dugme(QStringLiteral("Süreli çalıştır"), "sureli", ogeler::Rol::sessiz,
                        QStringLiteral("QPushButton{color:%1;}").arg(kdr::css(DR::sureliYazi)));
  connect(sureliB, &QPushButton::clicked, this,
          [this, t, kapat] { bilesenler::arkada(sureli(t, kapat), this); });
  auto *reddetB = dugme(QStringLiteral("Reddet"), "reddet", ogeler::Rol::sessiz, {});
  connect(reddetB, &QPushButton::clicked, this,
          [this, t, kapat] { bilesenler::arkada(reddet(t, kapat), this); });
  auto *engel = dugme(QStringLiteral("Engelle"), "engelle", ogeler::Rol::sessiz,
                      QStringLiteral("QPushButton{color:%1;}").arg(kdr::css(DR::cikarildi)));
  connect(engel, &QPushButton::clicked, this,
          [this, t, kapat] { bilesenler::arkada(engelle(t, kapat), this); });
  return l;
}

// Runs one operation between two redraws: the first drops the old message and marks the phone as
// busy, the second shows the result. An exception of the operation ends here as a message, so
// callers go on alike after success and failure. `is` is held by value to keep its captures alive
// during the wait.
QCoro::Task<> KatilimTalepleri::_calis(QString tel, std::function<QCoro::Task<>()> is, QString basari) {
  QPointer<KatilimTalepleri> ben(this);
  mesgul_ = tel;
  mesaj_.clear();
  ciz();
  QString sonuc;
  try {
    co_await is();
    sonuc = basari;
  } catch (...) {
    sonuc = paketler::hataMetni(std::current_exception());
    // A failure without a text still needs one, since an empty mesaj_ counts as no message and
    // would go unseen.
    if (sonuc.isEmpty()) sonuc = QStringLiteral("İşlem yapılamadı.");
  }
  if (!ben) co_return;
  mesaj_ = sonuc;
  mesgul_.clear();
  ciz();
}

namespace {
// Accepts the request first and then stores the kind of employment; an exception in either skips
// what follows. It takes everything by value and touches no member of the list.
QCoro::Task<> iseAl(QString kod, QString firmaAdi, KatilimTalebi t, QString tur) {
  co_await KuryeIslemleri::katilimKabul(kod, firmaAdi, t);
  co_await KuryeIslemleri::istihdamAyarla(kod, t.tel, tur);
  if (tur == u"esnaf") {
    // The phone is noted before the selection changes, so whatever reacts to the new selection
    // already finds it.
    kurye_istihdam::acilacakIstihdam().ayarla(t.tel);
    kuryeler::seciliKurye().ayarla(SeciliKurye{false, t.tel, QStringLiteral("ana")});
  }
}
QCoro::Task<> sureliAl(QString kod, QString firmaAdi, KatilimTalebi t) {
  co_await KuryeIslemleri::katilimKabul(kod, firmaAdi, t);
  kuryeler::seciliKurye().ayarla(SeciliKurye{true, t.tel, QStringLiteral("ana")});
}
}  // namespace

// The operations and texts are made before the awaits: a temporary inside an
// awaited call's arguments is destroyed twice by this compiler.
QCoro::Task<> KatilimTalepleri::ise(KatilimTalebi t, QString tur, std::function<void()> kapat) {
  const QString kod = isletme_.kod, firmaAdi = isletme_.ad, tel = t.tel;
  QString basari = kt::ad(t) + QLatin1Char(' ');
  basari += tur == u"esnaf" ? QStringLiteral("esnaf") : QStringLiteral("sigortalı");
  basari += QStringLiteral(" olarak işe alındı.");
  const std::function<QCoro::Task<>()> is = [kod, firmaAdi, t, tur] { return iseAl(kod, firmaAdi, t, tur); };
  co_await _calis(tel, is, basari);
  // Closes the dialog after a failure too, because the result stands in the card's message.
  // `kapat` guards the dialog itself and uses nothing of the list, so it may run after the list is
  // gone.
  if (kapat) kapat();
}

QCoro::Task<> KatilimTalepleri::sureli(KatilimTalebi t, std::function<void()> kapat) {
  const QString kod = isletme_.kod, firmaAdi = isletme_.ad, tel = t.tel;
  const QString basari = kt::ad(t) + QStringLiteral(" süreli çalışmak üzere alındı; mesai programını girin.");
  const std::function<QCoro::Task<>()> is = [kod, firmaAdi, t] { return sureliAl(kod, firmaAdi, t); };
  co_await _calis(tel, is, basari);
  if (kapat) kapat();
}

QCoro::Task<> KatilimTalepleri::reddet(KatilimTalebi t, std::function<void()> kapat) {
  QPointer<KatilimTalepleri> ben(this);
  const QString soru = kt::ad(t) + QStringLiteral(" talebi reddedilsin mi?");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Reddet"), true);
  // The list may be destroyed while the question is open, so it is checked before isletme_ is
  // read.
  if (!evet || !ben) co_return;
  const QString kod = isletme_.kod, tel = t.tel, basari = QStringLiteral("Talep reddedildi.");
  const std::function<QCoro::Task<>()> is = [kod, tel] { return KuryeIslemleri::katilimReddet(kod, tel); };
  co_await _calis(tel, is, basari);
  if (kapat) kapat();
}

QCoro::Task<> KatilimTalepleri::engelle(KatilimTalebi t, std::function<void()> kapat) {
  const QString ad = kt::ad(t);
  // Does not go through `_calis`, since kuryeyiEngelle shows its own notices; the card's message
  // stays as it was. The dialog closes only after a real block, so a cancelled or failed one
  // leaves the request open for another answer.
  const bool engellendi = co_await kt::kuryeyiEngelle(this, isletme_.kod, t.tel, ad);
  if (engellendi && kapat) kapat();
}
