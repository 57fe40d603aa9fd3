/*
 * Checks the signed-in account and shows one screen at a time according to the answer. The gate's
 * check clears the held result, awaits the account and the device rights, stores either a result
 * or an error text, and then redraws from that state. The screens do not know the gate: they hold
 * a callback that runs the check again, so a retry, a sent usage choice and an empty list of
 * options come back by the same path. Answers can arrive after a screen has gone or a newer check
 * has begun, so a guarded pointer and a running check number decide whether a late one still
 * counts.
 */
#include "ekranlar/oturum_kapisi.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "ekranlar/ana_panel.h"
#include "ekranlar/ekranlar_arka.h"
#include "ekranlar/kayit_ekrani.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/hatalar.h"
#include "tema/tema.h"
#include "veri/cihaz_yetkisi.h"
#include "zemvar/cihaz.h"
#include "zemvar/deger.h"
#include "zemvar/oturum.h"

namespace {

QPushButton *_doluDugme(const QString &metin, QWidget *ust, ogeler::Rol rol = ogeler::Rol::birincil) {
  auto *b = new QPushButton(metin, ust);
  b->setMinimumHeight(40);
  b->setCursor(Qt::PointingHandCursor);
  if (rol == ogeler::Rol::birincil) {
    ogeler::rol(b, rol, QStringLiteral("border-radius:6px;padding:0 18px;"));
    return b;
  }
  ogeler::rol(b, rol, QStringLiteral("QPushButton{border-radius:6px;padding:0 18px;}"));
  return b;
}

QPushButton *_metinDugmesi(const QString &metin, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  b->setFlat(true);
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rol(b, ogeler::Rol::baglanti, QStringLiteral("padding:6px;"));
  return b;
}

// A sign-out that fails (a clean-up hook) leaves the user signed in: the
// screen says why.
void _cikisYap(QWidget *baglam) { bilesenler::arkada(Oturum::cikis(), baglam); }

// A centred column at most 460 wide.
QVBoxLayout *_ortaSutun(QWidget *ekran) {
  // The column has stretch 1 and the two spacers have none, so the column takes the width first,
  // up to its maximum, and what is left is split evenly on both sides.
  auto *dis = new QHBoxLayout(ekran);
  auto *sutun = new QWidget(ekran);
  sutun->setMaximumWidth(460);
  dis->addStretch();
  dis->addWidget(sutun, 1);
  dis->addStretch();
  auto *l = new QVBoxLayout(sutun);
  l->setSpacing(12);
  // Half of the vertical centring: the caller adds its widgets and must then close with a second
  // addStretch, or the content sinks to the bottom.
  l->addStretch();
  return l;
}

QLabel *_ortaMetin(const QString &metin, QWidget *ust, const QString &stil = {}) {
  auto *l = new QLabel(metin, ust);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignCenter);
  if (!stil.isEmpty()) renk::stilVer(l, stil);
  return l;
}
QLabel *_ortaMetin(const QString &metin, QWidget *ust, ogeler::Rol rol, const QString &olcu = {}) {
  auto *l = _ortaMetin(metin, ust);
  ogeler::rol(l, rol, olcu);
  return l;
}

}  // namespace

// ---------------------------------------------------------------- the gate

OturumKapisi::OturumKapisi(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("OturumKapisi"));
  yerlesim_ = new QVBoxLayout(this);
  yerlesim_->setContentsMargins(0, 0, 0, 0);
  // The returned task is dropped on purpose: a QCoro task starts at the call and runs on without
  // its handle.
  connect(&oturum_durumu::oturumuYenile(), &GozlenenSayac::degisti, this, [this] { _denetle(); });
  // The registration flag changes just the drawing here; it starts no check of its own.
  connect(&kayit_ekrani::kayitSuruyor(), &GozlenenMantik::degisti, this, [this] { ciz(); });
  _denetle();
}

namespace {
const QString hesapOkunamadi = QStringLiteral("Hesap bilgileri okunamadı. Yeniden deneyin.");
}  // namespace

// Runs one account check and stores its outcome in sonuc_ or denetimHatasi_, not in both, before
// ciz. Several checks may overlap, for example when a retry follows a refresh; the number taken at
// the start settles which one counts.
QCoro::Task<> OturumKapisi::_denetle() {
  // A registration signs in only to create its record: nothing to check.
  if (kayit_ekrani::kayitSuruyor().deger()) {
    ciz();
    co_return;
  }
  QPointer<OturumKapisi> ben(this);
  // If check 1 is still waiting when check 2 starts, denetimNo_ is 2; check 1 resumes with no at
  // 1, sees the difference and leaves the state alone.
  const quint64 no = ++denetimNo_;
  // Both must be empty before ciz, or the old face would stay up instead of the loading one while
  // the check runs.
  sonuc_.reset();
  denetimHatasi_.reset();
  ciz();

  OturumDurumu d;
  std::optional<QString> hata;
  bool reddedildi = false;
  try {
    d = co_await OturumDurumu::denetle();
    // Only the newest check decides what is shown; an older one is dropped.
    if (!ben || no != denetimNo_) co_return;
    // An error in the answer refuses the account unless it is an admin; an admin goes on with the
    // result as it is.
    if (d.hata && !d.admin) {
      reddedildi = true;
    } else {
      // An accepted account clears the refusal left by an earlier sign-in.
      oturumHatasi().ayarla(std::nullopt);
      // The rights must be read before ciz, which asks cihazAyarlanmadi to choose between the
      // panel and the not-set-up screen. A waiting device or an account without a business skips
      // the read. A failure here lands in the same handlers as a failed check.
      if (d.isletme && !d.cihazBekliyor) co_await cihaz_yetkisi::cihazYetkisiOku();
    }
  } catch (const AgHatasi &) {
    hata = QStringLiteral("Sunucuya bağlanılamadı. İnternet bağlantınızı kontrol edip yeniden deneyin.");
  } catch (const ArkaUcHatasi &h) {
    // A status of 503 gives the "server is not answering" text, while 404 gives the general one,
    // since waiting would not be the advice there.
    hata = h.durum >= 500 ? QStringLiteral("Sunucu şu an yanıt vermiyor. Biraz sonra yeniden deneyin.")
                          : hesapOkunamadi;
  } catch (...) {
    // An answer that could not be read says nothing about the account: it is
    // a failed read with a retry, never "not registered as an owner".
    hata = hesapOkunamadi;
  }
  if (reddedildi) {
    // The sign-in screen shows the refusal; the root replaces the gate.
    oturumHatasi().ayarla(d.hata);
    // The refusal is stored before this await, so it is in place when the sign-in screen appears.
    // The gate may be deleted during the sign-out, so nothing after it touches a member.
    try {
      co_await Oturum::cikis();
    } catch (...) {
      // The sign-in screen already shows the refusal.
    }
    co_return;
  }
  // Needed a second time: the rights read suspends again after the first test, and an exception
  // from the check jumps past that test altogether.
  if (!ben || no != denetimNo_) co_return;
  if (hata)
    denetimHatasi_ = hata;
  else
    sonuc_ = d;
  ciz();
}

// Replaces the shown screen. The click that leads here can come from a button inside the old
// screen, as with a retry, so the old widget is handed to cikarSonraSil instead of being deleted
// on the spot.
void OturumKapisi::goster(const QString &ad, QWidget *w) {
  bilesenler::cikarSonraSil(icerik_);
  gorunum_ = ad;
  icerik_ = w;
  yerlesim_->addWidget(w);
  w->show();
}

// Picks the face from the current state, in order of precedence: registration, failed check, no
// result yet, then the result itself. A new face needs both a key in the first part and a branch
// in the second, in the same order.
void OturumKapisi::ciz() {
  // The screens keep this callback, so it holds a guarded pointer and does nothing once the gate
  // is gone.
  auto yenidenDenetle = [ben = QPointer<OturumKapisi>(this)] {
    if (ben) ben->_denetle();
  };
  // The key names what is drawn. It carries the error text, so a different reason redraws, and the
  // check number, so the result of check 3 ("sonuc:3") is built once and a further call for the
  // same check keeps the widget with its typed or ticked state.
  QString anahtar;
  if (kayit_ekrani::kayitSuruyor().deger())
    anahtar = QStringLiteral("ilerleme");
  else if (denetimHatasi_)
    anahtar = QStringLiteral("baglantiHatasi:") + *denetimHatasi_;
  else if (!sonuc_)
    anahtar = QStringLiteral("yukleniyor");
  else
    anahtar = QStringLiteral("sonuc:%1").arg(denetimNo_);
  // The key alone is not enough: icerik_ turns null if the widget was deleted elsewhere, and then
  // it has to be built again.
  if (anahtar == cizilenAnahtar_ && icerik_) return;
  cizilenAnahtar_ = anahtar;

  if (kayit_ekrani::kayitSuruyor().deger()) {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *p = new QProgressBar(w);
    p->setObjectName(QStringLiteral("ilerleme"));
    // Equal minimum and maximum turn a Qt progress bar into a busy indicator with no percentage.
    p->setRange(0, 0);
    p->setMaximumWidth(240);
    p->setTextVisible(false);
    l->addWidget(p, 0, Qt::AlignCenter);
    goster(QStringLiteral("ilerleme"), w);
    return;
  }
  if (denetimHatasi_) {
    goster(QStringLiteral("baglantiHatasi"),
           new oturum_kapisi::detail::BaglantiHatasi(*denetimHatasi_, yenidenDenetle));
    return;
  }
  if (!sonuc_) {
    // A failed check is the connection-error face above; this is loading only.
    auto *w = new OkumaDurumu;
    w->yukleniyor(QStringLiteral("Yükleniyor..."));
    w->hizalamaAyarla(Qt::AlignCenter);
    goster(QStringLiteral("yukleniyor"), w);
    return;
  }
  const OturumDurumu &d = *sonuc_;
  // This comes before the business tests because the rights of a waiting device were not read.
  // With no usage recorded the device is asked for one; otherwise it goes to the waiting screen.
  if (d.cihazBekliyor) {
    if (d.kullanimlar.isEmpty() && !seceneksiz_) {
      auto *e = new EkranSecimi(yenidenDenetle);
      // The screen emits this before it calls yenidenDenetle, so the flag is already set when the
      // new check reaches the test above.
      connect(e, &EkranSecimi::seceneklerYok, this, [this] { seceneksiz_ = true; });
      goster(QStringLiteral("ekranSecimi"), e);
    } else {
      goster(QStringLiteral("cihazBekliyor"),
             new oturum_kapisi::detail::CihazBekliyor(d.anaAd, yenidenDenetle));
    }
    return;
  }
  // Asked just for an account with a business, the case in which _denetle has read the rights.
  if (d.isletme && cihaz_yetkisi::cihazAyarlanmadi()) {
    goster(QStringLiteral("ayarlanmadi"), new oturum_kapisi::detail::Ayarlanmadi(yenidenDenetle));
    return;
  }
  if (!d.isletme) {
    goster(QStringLiteral("bilgi"),
           new oturum_kapisi::detail::Bilgi(
               d.kurum ? QStringLiteral("Aracı kurum hesapları kaldırıldı. Kurye yönetim kurumu işleri "
                                        "Velnora içinde, Bağlı firmalar bölümünde.")
                       : QStringLiteral("Bu hesap bir firmanın sahibi olarak kayıtlı değil.")));
    return;
  }
  // The branch above has returned for an empty isletme, so there is a value to dereference here.
  goster(QStringLiteral("panel"), new Panel(*d.isletme));
}

// ---------------------------------------------------------------- waiting device

oturum_kapisi::detail::CihazBekliyor::CihazBekliyor(std::optional<QString> anaAd,
                                                    std::function<void()> yenidenDenetle, QWidget *ust)
    : QWidget(ust), yenidenDenetle_(std::move(yenidenDenetle)) {
  setObjectName(QStringLiteral("_CihazBekliyor"));
  auto *l = _ortaSutun(this);
  auto *simge =
      _ortaMetin(QStringLiteral("🔒"), this, ogeler::Rol::markaMetni, QStringLiteral("font-size:48px;"));
  simge->setFixedHeight(64);
  l->addWidget(simge);
  l->addWidget(_ortaMetin(QStringLiteral("Bu cihaz onay bekliyor"), this,
                          QStringLiteral("font-size:24px;font-weight:800;")));
  // A missing name and an empty one both fall back to the general words, so the brackets in the
  // sentence are not left empty.
  const QString ad = anaAd && !anaAd->isEmpty() ? *anaAd : QStringLiteral("ana cihaz");
  auto *metin =
      _ortaMetin(QStringLiteral("Hesabınız başka bir cihazda (") + ad +
                     QStringLiteral(") kayıtlı. O cihazda uygulamayı açıp gelen soruda ya da Cihazlarım'dan "
                                    "bu cihazı ekleyin, sonra \"Yeniden dene\"ye basın."),
                 this);
  metin->setObjectName(QStringLiteral("metin"));
  l->addWidget(metin);
  auto *yeniden = _doluDugme(QStringLiteral("Yeniden dene"), this);
  yeniden->setObjectName(QStringLiteral("yenidenDene"));
  // Calling an empty std::function throws, hence the test before the call.
  connect(yeniden, &QPushButton::clicked, this, [this] {
    if (yenidenDenetle_) yenidenDenetle_();
  });
  l->addWidget(yeniden);
  auto *ulasamiyorum = _metinDugmesi(QStringLiteral("Ana cihazıma ulaşamıyorum"), this);
  ulasamiyorum->setObjectName(QStringLiteral("ulasamiyorum"));
  connect(ulasamiyorum, &QPushButton::clicked, this, [this] { _talep(); });
  l->addWidget(ulasamiyorum);
  auto *cikis = _metinDugmesi(QStringLiteral("Çıkış yap"), this);
  cikis->setObjectName(QStringLiteral("cikisYap"));
  connect(cikis, &QPushButton::clicked, this, [this] { _cikisYap(this); });
  l->addWidget(cikis);
  l->addStretch();
}

// Asks for a reason in a dialog, waits for it to close and sends the request to make this device
// the main one. Cancelling ends it without a message; a sent or failed request ends in a notice.
QCoro::Task<> oturum_kapisi::detail::CihazBekliyor::_talep() {
  QPointer<oturum_kapisi::detail::CihazBekliyor> ben(this);
  auto *d = new QDialog(window());
  d->setObjectName(QStringLiteral("talepDiyalogu"));
  d->setWindowTitle(QStringLiteral("Ana cihazıma ulaşamıyorum"));
  auto *l = new QVBoxLayout(d);
  auto *bilgi =
      new QLabel(QStringLiteral("Talebiniz admine gider. Admin sizi arayıp kimliğinizi doğruladıktan sonra "
                                "bu cihaz ana cihaz olur; sonra \"Yeniden dene\"ye basın."),
                 d);
  bilgi->setWordWrap(true);
  l->addWidget(bilgi);
  auto *alan = new QPlainTextEdit(d);
  alan->setObjectName(QStringLiteral("aciklama"));
  alan->setPlaceholderText(QStringLiteral("Ne oldu? (ör. telefonum kayboldu)"));
  // The field's height follows the font: with a line spacing of 18 it may be from 48 to 84 pixels,
  // about two to four lines of text plus 12 for the frame.
  const int satir = alan->fontMetrics().lineSpacing();
  alan->setMinimumHeight(satir * 2 + 12);
  alan->setMaximumHeight(satir * 4 + 12);
  l->addWidget(alan);
  auto *dugmeler = new QHBoxLayout;
  dugmeler->addStretch();
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), d);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  vazgec->setFlat(true);
  auto *gonder = _doluDugme(QStringLiteral("Talebi gönder"), d);
  gonder->setObjectName(QStringLiteral("talebiGonder"));
  dugmeler->addWidget(vazgec);
  dugmeler->addWidget(gonder);
  l->addLayout(dugmeler);
  connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
  connect(gonder, &QPushButton::clicked, d, &QDialog::accept);
  QString aciklama;
  // The text is copied while the dialog is finishing, so the field need not exist after the await.
  // The reference stays valid because aciklama lives in the coroutine's frame, which outlasts the
  // suspension.
  connect(d, &QDialog::finished, d, [alan, &aciklama](int) { aciklama = alan->toPlainText(); });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  // The screen may have been replaced or hidden while the dialog was open; no request goes out
  // then, even if it was accepted.
  if (sonuc != QDialog::Accepted || !ben || !ben->isVisible()) co_return;
  bool tamam = true;
  try {
    const QString cihaz = Cihaz::kimlik();
    co_await ekranlar_arka::cihazSifirlamaIste(cihaz, aciklama);
  } catch (...) {
    // Reported below as "Gönderilemedi".
    tamam = false;
  }
  // The request suspends as well, and the notice needs a living widget to appear on.
  if (!ben) co_return;
  if (tamam)
    bilesenler::bildir(ben, QStringLiteral("Talebiniz admine iletildi"), false, 4000);
  else
    bilesenler::bildir(ben, QStringLiteral("Gönderilemedi. İnternet bağlantısını kontrol edin."), true, 4000);
}

// ---------------------------------------------------------------- not set up

oturum_kapisi::detail::Ayarlanmadi::Ayarlanmadi(std::function<void()> yenidenDenetle, QWidget *ust)
    : QWidget(ust) {
  setObjectName(QStringLiteral("_Ayarlanmadi"));
  auto *l = _ortaSutun(this);
  l->addWidget(_ortaMetin(QStringLiteral("⏳"), this, QStringLiteral("font-size:40pt;")));
  l->addWidget(_ortaMetin(QStringLiteral("Ana cihaz bu cihazı ayarlıyor"), this,
                          QStringLiteral("font-size:24px;font-weight:700;")));
  // With the name "Kasa" the text starts with "Kasa: "; with no name the prefix is left out, colon
  // included.
  const QString ad = ekranlar_arka::cihazAdi(cihaz_yetkisi::cihazYetkisi().degerYaDaBos());
  auto *metin = _ortaMetin(
      (ad.isEmpty() ? QString() : ad + QStringLiteral(": ")) +
          QStringLiteral(
              "Ana cihazda Ayarlar › Cihazlar'dan bu cihazı seçip \"Cihazı aç\" deyince ekran açılır."),
      this, ogeler::Rol::ikincil);
  metin->setObjectName(QStringLiteral("metin"));
  l->addWidget(metin);
  auto *satir = new QHBoxLayout;
  auto *yenile = new QPushButton(QStringLiteral("Yenile"), this);
  yenile->setObjectName(QStringLiteral("yenile"));
  yenile->setMinimumHeight(40);
  ogeler::rol(yenile, ogeler::Rol::cizgili, QStringLiteral("border-radius:6px;padding:0 18px;"));
  // The callback is copied into the lambda, since this class keeps no member for it and the
  // parameter ends with the constructor.
  connect(yenile, &QPushButton::clicked, this, [yenidenDenetle] {
    if (yenidenDenetle) yenidenDenetle();
  });
  auto *cikis = _doluDugme(QStringLiteral("Çıkış yap"), this, ogeler::Rol::koyuDugme);
  cikis->setObjectName(QStringLiteral("cikisYap"));
  connect(cikis, &QPushButton::clicked, this, [this] { _cikisYap(this); });
  satir->addStretch();
  satir->addWidget(yenile);
  satir->addWidget(cikis);
  satir->addStretch();
  l->addLayout(satir);
  l->addStretch();
}

// ---------------------------------------------------------------- information

oturum_kapisi::detail::Bilgi::Bilgi(const QString &mesaj, QWidget *ust) : QWidget(ust) {
  // There is no retry here: the check did succeed, and its answer is that this account has no
  // business to open.
  setObjectName(QStringLiteral("_Bilgi"));
  auto *l = _ortaSutun(this);
  auto *m = _ortaMetin(mesaj, this, QStringLiteral("font-size:16px;"));
  m->setObjectName(QStringLiteral("mesaj"));
  l->addWidget(m);
  auto *cikis = _doluDugme(QStringLiteral("Çıkış yap"), this);
  cikis->setObjectName(QStringLiteral("cikisYap"));
  connect(cikis, &QPushButton::clicked, this, [this] { _cikisYap(this); });
  l->addWidget(cikis, 0, Qt::AlignHCenter);
  l->addStretch();
}

oturum_kapisi::detail::BaglantiHatasi::BaglantiHatasi(const QString &mesaj,
                                                      std::function<void()> yenidenDenetle, QWidget *ust)
    : QWidget(ust) {
  // The message is one of the texts chosen in _denetle. A retry clears the error there, so the
  // loading face takes this screen's place at once.
  setObjectName(QStringLiteral("_BaglantiHatasi"));
  auto *l = _ortaSutun(this);
  auto *m = _ortaMetin(mesaj, this, QStringLiteral("font-size:16px;"));
  m->setObjectName(QStringLiteral("mesaj"));
  l->addWidget(m);
  auto *satir = new QHBoxLayout;
  auto *yeniden = _doluDugme(QStringLiteral("Yeniden dene"), this);
  yeniden->setObjectName(QStringLiteral("yenidenDene"));
  connect(yeniden, &QPushButton::clicked, this, [yenidenDenetle] {
    if (yenidenDenetle) yenidenDenetle();
  });
  auto *cikis = _metinDugmesi(QStringLiteral("Çıkış yap"), this);
  cikis->setObjectName(QStringLiteral("cikisYap"));
  connect(cikis, &QPushButton::clicked, this, [this] { _cikisYap(this); });
  satir->addStretch();
  satir->addWidget(yeniden);
  satir->addWidget(cikis);
  satir->addStretch();
  l->addLayout(satir);
  l->addStretch();
}

// ---------------------------------------------------------------- usage choice

namespace {

// One usage option as a tile: its symbol, name and how many devices use it;
// a check box underneath, so that a tap toggles it and a full kind does not
// react.
class SecenekKarosu : public QCheckBox {
 public:
  SecenekKarosu(const QString &simge, const QString &ad, const QString &alt, bool dolu, QWidget *ust)
      : QCheckBox(ust), simge_(simge), ad_(ad), alt_(alt) {
    // A disabled check box ignores taps, so a full option cannot enter the selection.
    setEnabled(!dolu);
    setCursor(dolu ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setMinimumHeight(64);
    // paintEvent draws ad_ itself, so this text is not what appears on the tile.
    setText(ad);
  }
  QString altYazi() const { return alt_; }
  QSize sizeHint() const override { return QSize(320, 64); }
  QSize minimumSizeHint() const override { return QSize(200, 64); }

 protected:
  // A plain check box reacts on its box and label; the whole rectangle counts here, so a tap
  // anywhere on the tile toggles it.
  bool hitButton(const QPoint &p) const override { return rect().contains(p); }
  // Draws the whole tile without calling the base class, so the usual box and label do not appear;
  // the frame, the fill and the tick show the state.
  void paintEvent(QPaintEvent *) override {
    QPainter r(this);
    r.setRenderHint(QPainter::Antialiasing);
    // The pen is 2 wide and reaches 1 to each side of the line, so the inset of 1 keeps the frame
    // from being cut off at the widget's edge.
    const QRectF k = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool secili = isChecked();
    r.setPen(QPen(secili ? tema::renk(tema::Rol::marka) : tema::renk(tema::Rol::kenar), 2));
    r.setBrush(secili ? tema::renk(tema::Rol::marka, 26) : tema::renk(tema::Rol::yuzey));
    r.drawRoundedRect(k, 12, 12);
    QFont f = font();
    // Gives 19.5 points, which is 26 pixels at 96 dpi.
    f.setPointSizeF(26 * 0.75);
    r.setFont(f);
    r.setPen(tema::renk(tema::Rol::metin));
    const QRect simgeYeri(12, 0, 44, height());
    r.drawText(simgeYeri, Qt::AlignCenter, simge_);
    QFont b = font();
    b.setWeight(QFont::DemiBold);
    r.setFont(b);
    // A chosen tile keeps more room on the right for the tick. At a width of 320 the text ends at
    // 280 and the tick runs from 287 to 302.
    const int x = 64, sag = secili ? 40 : 12;
    // The name sits on the bottom of the upper half and the second line on the top of the lower
    // half. At a height of 64 they take 10 to 32 and 34 to 56, so they meet around the middle
    // without overlapping.
    r.drawText(QRect(x, 10, width() - x - sag, height() / 2 - 10), Qt::AlignLeft | Qt::AlignBottom, ad_);
    r.setFont(font());
    r.setPen(tema::renk(tema::Rol::metinIkincil));
    r.drawText(QRect(x, height() / 2 + 2, width() - x - sag, height() / 2 - 10), Qt::AlignLeft | Qt::AlignTop,
               alt_);
    if (secili) {
      r.setPen(QPen(tema::renk(tema::Rol::marka), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      const QPointF o(width() - 26, height() / 2.0);
      r.drawPolyline(QPolygonF({o + QPointF(-7, 0), o + QPointF(-2, 5), o + QPointF(8, -6)}));
    }
  }

 private:
  QString simge_, ad_, alt_;
};

// Returns the text of the first key that has one, so the order of the keys is their priority.
// Missing, null and empty values are passed over: with an empty "ad" and "etiket" set to "Kasa",
// the result is "Kasa". If none fits, the result is empty.
QString _secenekMetni(const Json &m, std::initializer_list<const char *> anahtarlar) {
  for (auto *a : anahtarlar) {
    auto it = m.find(a);
    if (it == m.end() || it->is_null()) continue;
    const QString t = deger::metinHali(*it);
    if (!t.isEmpty()) return t;
  }
  return QString();
}

// Reads a whole number, with yoksa for a missing key or a value that is not a number; a number
// written as text counts as the latter. A fraction is cut off, so 2.9 gives 2.
int _secenekSayisi(const Json &m, const char *anahtar, int yoksa) {
  auto it = m.find(anahtar);
  if (it == m.end() || !it->is_number()) return yoksa;
  const double d = it->get<double>();
  // Converting a double that int cannot hold is undefined in C++, so NaN, infinity and anything
  // beyond a thousand million, such as 5e9, are turned away before the cast.
  if (!std::isfinite(d) || std::fabs(d) > 1e9) return yoksa;
  return static_cast<int>(std::trunc(d));
}

}  // namespace

EkranSecimi::EkranSecimi(std::function<void()> yenidenDenetle, QWidget *ust)
    : QWidget(ust), yenidenDenetle_(std::move(yenidenDenetle)) {
  // All widgets are built before the two calls at the end, because guncelle and _yukle use
  // gonder_, bekleme_, hata_ and liste_ without a null test.
  setObjectName(QStringLiteral("EkranSecimi"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  dis->addWidget(kaydirma);
  auto *ic = new QWidget(kaydirma);
  kaydirma->setWidget(ic);
  auto *orta = new QHBoxLayout(ic);
  auto *sutun = new QWidget(ic);
  sutun->setMaximumWidth(560);
  orta->addStretch();
  orta->addWidget(sutun, 1);
  orta->addStretch();
  auto *l = new QVBoxLayout(sutun);
  l->setContentsMargins(24, 24, 24, 24);
  l->setSpacing(12);
  l->addStretch();
  l->addWidget(_ortaMetin(QStringLiteral("Bu cihazı ne olarak kullanacaksınız?"), sutun,
                          QStringLiteral("font-size:22px;font-weight:800;")));
  l->addWidget(_ortaMetin(QStringLiteral("Birden çok seçebilirsiniz."), sutun, ogeler::Rol::ikincil));
  bekleme_ = new QProgressBar(sutun);
  bekleme_->setObjectName(QStringLiteral("bekleme"));
  bekleme_->setRange(0, 0);
  bekleme_->setTextVisible(false);
  bekleme_->setMaximumHeight(6);
  l->addWidget(bekleme_);
  liste_ = new QWidget(sutun);
  liste_->setObjectName(QStringLiteral("secenekler"));
  auto *ll = new QVBoxLayout(liste_);
  ll->setContentsMargins(0, 0, 0, 0);
  ll->setSpacing(8);
  l->addWidget(liste_);
  gonder_ = _doluDugme(QStringLiteral("Bağlanma isteği gönder"), sutun);
  gonder_->setObjectName(QStringLiteral("gonder"));
  connect(gonder_, &QPushButton::clicked, this, [this] { _gonder(); });
  l->addWidget(gonder_);
  hata_ = new QLabel(sutun);
  hata_->setObjectName(QStringLiteral("hata"));
  hata_->setWordWrap(true);
  ogeler::rol(hata_, ogeler::Rol::hataKoyu);
  hata_->hide();
  l->addWidget(hata_);
  auto *cikis = _metinDugmesi(QStringLiteral("Çıkış yap"), sutun);
  cikis->setObjectName(QStringLiteral("cikisYap"));
  connect(cikis, &QPushButton::clicked, this, [this] { _cikisYap(this); });
  l->addWidget(cikis);
  l->addStretch();
  // Nothing is chosen yet, so this leaves the send button disabled until the first tap.
  guncelle();
  _yukle();
}

QStringList EkranSecimi::secilenler() const { return secilen_; }

// Fetches the options and makes a tile for each usable one. It ends in one of three ways: an error
// text on this screen, a new check by the gate when there is nothing to offer, or the tiles.
QCoro::Task<> EkranSecimi::_yukle() {
  QPointer<EkranSecimi> ben(this);
  Json l = Json::array();
  try {
    l = co_await Cihaz::ekranSecenekleri();
  } catch (...) {
    // A failed read is no empty list: taken as one, it would send the gate
    // round again at once. The screen stays with the reason under the
    // button; "Çıkış yap" still leads out.
    const QString m = Cihaz::hataMetni(std::current_exception());
    if (!ben) co_return;
    bekleme_->hide();
    hata_->setText(m);
    hata_->show();
    co_return;
  }
  if (!ben) co_return;
  // An answer that is not an array is treated like an empty one.
  if (!l.is_array() || l.empty()) {
    // Nothing to choose: the gate checks again; the spinner stays meanwhile.
    Q_EMIT seceneklerYok();
    // This must follow the signal, which sets the gate's flag; the other way round the new check
    // could bring up this screen again. The check also replaces this widget, so the coroutine ends
    // right after it.
    if (yenidenDenetle_) yenidenDenetle_();
    co_return;
  }
  bekleme_->hide();
  for (const auto &s : l) {
    if (!s.is_object()) continue;
    // The code is what gets sent back, so an entry without one is skipped. A missing name is no
    // obstacle: the code stands in for it.
    const QString kod = _secenekMetni(s, {"kod", "anahtar", "kullanim", "k", "deger", "id"});
    if (kod.isEmpty()) continue;
    QString ad = _secenekMetni(s, {"ad", "etiket", "baslik"});
    if (ad.isEmpty()) ad = kod;
    const int dolu = _secenekSayisi(s, "dolu", 0);
    const int sinir = _secenekSayisi(s, "sinir", 2);
    // With 2 of 2 the tile reads "dolu (2/2)" and is disabled; with 1 of 2 it reads "1/2 bağlı".
    // An entry without numbers counts as 0 of 2, and a limit of 0 counts as full.
    const bool tam = dolu >= sinir;
    const QString alt = tam ? QStringLiteral("dolu (%1/%2)").arg(dolu).arg(sinir)
                            : QStringLiteral("%1/%2 bağlı").arg(dolu).arg(sinir);
    auto *kutu = new SecenekKarosu(_secenekMetni(s, {"simge"}), ad, alt, tam, liste_);
    kutu->setObjectName(QStringLiteral("secenek_") + kod);
    kutu->setProperty("altYazi", alt);
    const QString aciklama = _secenekMetni(s, {"aciklama"});
    if (!aciklama.isEmpty()) kutu->setToolTip(aciklama);
    connect(kutu, &QCheckBox::toggled, this, [this, kod](bool secili) {
      // The codes go in the order they were tapped.
      secilen_.removeAll(kod);
      // The code was removed just before, so it cannot appear twice, and a tile ticked again moves
      // to the end: tapping A, B, A, A leaves B, A.
      if (secili) secilen_.append(kod);
      guncelle();
    });
    liste_->layout()->addWidget(kutu);
    secenekler_.append({kod, kutu});
  }
  guncelle();
}

// The one place that sets the button's state, so it has to be called after each change to secilen_
// or gonderiliyor_.
void EkranSecimi::guncelle() { gonder_->setEnabled(!secilen_.isEmpty() && !gonderiliyor_); }

// Sends the chosen codes. On failure the reason is shown and the selection stays for another try;
// on success the gate checks again and decides what comes next.
QCoro::Task<> EkranSecimi::_gonder() {
  // A second call while one request is under way ends here, so one choice is not sent twice.
  if (gonderiliyor_) co_return;
  // A copy, because the tiles stay active during the request and a tap would change secilen_ under
  // it.
  const QStringList secilen = secilen_;
  if (secilen.isEmpty()) co_return;
  QPointer<EkranSecimi> ben(this);
  gonderiliyor_ = true;
  hata_->hide();
  guncelle();
  QString hata;
  try {
    co_await Cihaz::ekranSec(secilen);
  } catch (...) {
    hata = Cihaz::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  // Must be reset before guncelle on both paths below, or the button would stay disabled.
  gonderiliyor_ = false;
  if (!hata.isEmpty()) {
    hata_->setText(hata);
    hata_->show();
    guncelle();
    co_return;
  }
  guncelle();
  // Kept last: the new check puts the loading face in place of this screen.
  if (yenidenDenetle_) yenidenDenetle_();
}
