/*
 * Draws a card with one checkbox row for the couriers and one for each suitable section of the
 * shared section list, and passes the taps on to the backend. The card keeps no copy of the list:
 * a section tap awaits the change, asks for a reload, and the `degisti` signal of the shared state
 * redraws the card. The courier switch takes another path, because it belongs to the business
 * profile: its value is held in kuryeAcik_, read back after a change, and a raised version number
 * makes the panel read the profile too. A failed action leaves its text in hata_ until the next
 * action clears it.
 */
#include "isletme_ayar/bolum_ayarlari.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ayar_parcalari/baglantilar.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "veri/isletme_profili.h"
#include "zemvar/paketler.h"

// Connects to the shared state before asking for the reload, so that a change the reload brings is
// not missed. The first _ciz shows whatever the state already holds, which may be nothing yet.
BolumAyarlariKarti::BolumAyarlariKarti(QString kod, QWidget *ust) : QFrame(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("BolumAyarlariKarti"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  govde_ = new QWidget(this);
  y->addWidget(govde_);
  connect(&isletme_ekleri::bolumDurumu(), &isletme_ekleri::BolumDurumu::degisti, this, [this] { _ciz(); });
  _ciz();
  isletme_ekleri::bolumleriYenile(kod_);
  _kuryeOku();
}

// Rebuilds the whole body from the shared list, kuryeAcik_ and hata_. While the list is unread the
// body stays empty, but yenilendi is emitted on that path too, so a listener hears of every
// redraw.
void BolumAyarlariKarti::_ciz() {
  ayar_ortak::temizle(govde_);
  auto *y = new QVBoxLayout(govde_);
  y->setContentsMargins(0, 0, 0, 0);
  const auto &liste = isletme_ekleri::bolumDurumu().deger();
  if (!liste) {
    Q_EMIT yenilendi();
    return;
  }
  QVBoxLayout *ky = nullptr;
  QFrame *kart = ayar_ortak::kart(QStringLiteral("Bölümler"), govde_, &ky);
  ky->addWidget(ayar_ortak::yazi(
      QStringLiteral("Açtığınız bölüm yan menüde görünür; kapatınca düğme kalkar, veriler silinmez. "
                     "Asistana \"masaları ekle\" gibi de söyleyebilirsiniz."),
      kart, ogeler::Rol::ikincil, {}));
  // The row actions run later, from a tap, so they reach the card through a guarded pointer and do
  // nothing once it is gone.
  QPointer<BolumAyarlariKarti> ben(this);
  auto satirEkle = [&](const QString &anahtar, const QString &etiket, bool isaretli, bool etkin,
                       const QString &ipucu, bool kalin, std::function<void()> eylem) -> QHBoxLayout * {
    auto *satir = new QHBoxLayout;
    auto *k = new QCheckBox(etiket, kart);
    k->setObjectName(QStringLiteral("bolum:") + anahtar);
    k->setChecked(isaretli);
    k->setEnabled(etkin);
    k->setToolTip(ipucu);
    if (kalin) renk::stilVer(k, QStringLiteral("font-weight:500;"));
    // The box shows the state of the list, not of the tap: the action
    // decides and the reload redraws.
    connect(k, &QCheckBox::clicked, k, [k, isaretli, eylem] {
      k->setChecked(isaretli);
      eylem();
    });
    satir->addWidget(k);
    ky->addLayout(satir);
    ky->addWidget(ayar_ortak::cizgi(kart));
    return satir;
  };
  satirEkle(QStringLiteral("kurye"), QStringLiteral("Kuryeler"), kuryeAcik_, true,
            QStringLiteral("Kuryeler, Havuz, Dağıtım; kapalıyken menüden kalkar"), false, [ben] {
              if (ben) ben->_kuryeDegistir();
            });
  for (const BolumBilgisi &bb : *liste) {
    if (!bb.uygun || bb.bolum == QLatin1String("kurye_firmasi")) continue;
    const QString anahtar = bb.bolum;
    const bool yeni = !bb.acik;
    // An open section can always be switched off, but a closed one can be switched on only while
    // its sales channel is open: acik false with kanalAcik false gives a disabled box, acik true
    // with kanalAcik false an enabled one.
    auto *satir = satirEkle(anahtar, bb.ad, bb.acik, bb.acik || bb.kanalAcik, bb.aciklama, bb.acik,
                            [ben, anahtar, yeni] {
                              if (ben) ben->_degistir(anahtar, yeni);
                            });
    if (!bb.kanalAcik) {
      auto *n = new QLabel(QStringLiteral("(satış kanalı kapalı)"), kart);
      ogeler::rol(n, ogeler::Rol::ikincil);
      satir->addWidget(n);
      satir->addStretch();
      // Only a section that names its channel gets the button; without a name the row shows just
      // the note.
      if (bb.kanal) {
        auto *ac = isletme_ekleri::_cerceveli(QStringLiteral("Satışa aç"), kart);
        ac->setObjectName(QStringLiteral("satisaAc:") + anahtar);
        const QString ad = bb.ad, kanal = *bb.kanal;
        connect(ac, &QPushButton::clicked, this, [ben, anahtar, ad, kanal] {
          if (ben) ben->_kanaliAc(anahtar, ad, kanal);
        });
        satir->addWidget(ac);
      }
    } else {
      satir->addStretch();
    }
  }
  ayar_ortak::sonuclar(ky, kart, QString(), hata_);
  y->addWidget(kart);
  Q_EMIT yenilendi();
}

// Draws only to clear the old error or to show a new one; on success the reload redraws through
// the shared state. `kod` is copied and `ben` tested because the card may be deleted during either
// await.
QCoro::Task<> BolumAyarlariKarti::_degistir(QString bolum, bool yeni) {
  QPointer<BolumAyarlariKarti> ben(this);
  const QString kod = kod_;
  hata_.clear();
  _ciz();
  try {
    co_await isletme_ayar_arka::bolumAyarla(kod, bolum, yeni);
    co_await isletme_ekleri::bolumleriYenile(kod);
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    _ciz();
  }
}

QCoro::Task<> BolumAyarlariKarti::_kanaliAc(QString bolum, QString ad, QString kanal) {
  QPointer<BolumAyarlariKarti> ben(this);
  const QString kod = kod_;
  const bool evet = co_await bilesenler::onayIste(
      this,
      QStringLiteral("\"") + ad + QStringLiteral("\" için satış kanalı açılsın mı?\n") +
          QStringLiteral("Yemeksepeti / Trendyol gibi bir platformla sözleşmeniz kendi kanalınızdan satışı "
                         "kısıtlıyorsa önce sözleşmenize bakın."),
      QStringLiteral("Satışa aç"), false);
  // The card may have closed while the question was open, so `ben` is tested before a member is
  // touched.
  if (!ben || !evet) co_return;
  hata_.clear();
  _ciz();
  try {
    co_await isletme_ayar_arka::kanaliAc(kod, kanal);
    co_await isletme_ekleri::bolumleriYenile(kod);
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    _ciz();
  }
}

// Sends the opposite of kuryeAcik_ but does not flip the field itself: _kuryeOku sets it from the
// profile read afterwards. When the change fails, the field keeps its value and the profile
// version is not raised.
QCoro::Task<> BolumAyarlariKarti::_kuryeDegistir() {
  QPointer<BolumAyarlariKarti> ben(this);
  const QString kod = kod_;
  const bool yeni = !kuryeAcik_;
  hata_.clear();
  _ciz();
  try {
    co_await isletme_ayar_arka::kuryeAyarla(kod, yeni);
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    _ciz();
    co_return;
  }
  if (ben) co_await _kuryeOku();
  // The panel reads the profile again even when this card closed meanwhile.
  auto &s = isletme_panel_sihirbaz::isProfiliSurumu();
  s.ayarla(s.deger() + 1);
}

QCoro::Task<> BolumAyarlariKarti::_kuryeOku() {
  QPointer<BolumAyarlariKarti> ben(this);
  std::optional<IsletmeProfili> p;
  try {
    p = co_await isletme_profili::oku(kod_);
  } catch (...) {
    // An unknown profile counts as couriers on.
    p.reset();
  }
  if (!ben) co_return;
  kuryeAcik_ = !p || p->kuryeAcik;
  _ciz();
}
