/*
 * Shows the prepaid balance of one business and lets the user top it up by card or announce a bank
 * transfer. The box keeps the last balance read together with an error, a message and a busy flag,
 * and _ciz rebuilds the card from these. _oku, _havale and _kart change that state around their
 * waits and then redraw; typing in the amount field only adjusts the buttons in place. After a
 * successful card payment the balance is read twice, at once and again after a delay, and the box
 * stays busy until the second read is over.
 */
#include "isletme_ayar/isletme_ayar_para_bakiye.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <utility>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_web_kutusu.h"
#include "platform/ayarlar.h"
#include "veri/bakiye.h"
#include "zemvar/canli.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace ooo = isletme_ayar_odeme_ortak;

namespace {

// The amounts of the quick chips. Each number also becomes the end of its chip's object name,
// which is compared with the text in the amount field.
const QList<int> &_bakiyeHizliTutarlar() {
  static const QList<int> t{100, 250, 500, 1000, 2500};
  return t;
}

// A kind that is not in the table is shown by its raw key, so a new kind still gives a readable
// line instead of an empty one.
QString _bakiyeHareketTuru(const QString &tur) {
  static const QHash<QString, QString> adlar{
      {QStringLiteral("yukleme_kart"), QStringLiteral("Kartla yükleme")},
      {QStringLiteral("yukleme_havale"), QStringLiteral("Havale / EFT")},
      {QStringLiteral("reklam"), QStringLiteral("Reklam bütçesi")},
      {QStringLiteral("reklam_iade"), QStringLiteral("Reklam iadesi")},
      {QStringLiteral("kullanim_bedeli"), QStringLiteral("Kullanım bedeli")},
      {QStringLiteral("yz"), QStringLiteral("Yapay zekâ")},
      {QStringLiteral("duzeltme"), QStringLiteral("Düzeltme")},
      {QStringLiteral("diger"), QStringLiteral("Diğer")}};
  return adlar.value(tur, tur);
}

QLabel *_bakiyeYazi(const QString &metin, QWidget *ust, const QString &stil = {}, const QString &ad = {}) {
  return ayar_ortak::yazi(metin, ust, stil, ad);
}
// For texts coloured by a role: the colour comes from rol, while olcu carries only measures such
// as font size, weight and padding, or nothing.
QLabel *_bakiyeYazi(const QString &metin, QWidget *ust, ayar_ortak::YaziRolu rol, const QString &olcu,
                    const QString &ad = {}) {
  return ayar_ortak::yazi(metin, ust, rol, olcu, ad);
}

// A column of items in a thin light frame with rounded corners.
QFrame *_kenarli(const QList<QWidget *> &ogeler, QWidget *ust, const QString &ad) {
  auto *f = new QFrame(ust);
  f->setObjectName(ad);
  // The frame's name is part of the selector because QLabel is a QFrame too, and without it the
  // labels inside would be rounded as well. ad must therefore be usable as a style sheet name.
  ogeler::rol(f, ogeler::Rol::inceCerceve, QStringLiteral("QFrame#%1{border-radius:10px;}").arg(ad));
  auto *y = new QVBoxLayout(f);
  y->setContentsMargins(12, 12, 12, 12);
  y->setSpacing(8);
  for (QWidget *o : ogeler) {
    o->setParent(f);
    y->addWidget(o);
  }
  return f;
}

// Used both when a chip is first drawn and when the amount changes, so the two looks cannot drift
// apart.
void _bakiyeCipi(QPushButton *c, bool secili) {
  ogeler::rol(c, secili ? ogeler::Rol::markaCip : ogeler::Rol::acikCip,
              QStringLiteral("QPushButton{border-radius:12px;padding:2px 10px;font-size:12pt;}"));
}

// The balance in large figures (red below zero) with what waits for approval.
QWidget *_bakiyeSatiri(const isletme_ayar_arka::BakiyeDurumu &k, double bakiye, QWidget *ust) {
  auto *satir = new QWidget(ust);
  auto *sy = new QHBoxLayout(satir);
  sy->setContentsMargins(0, 0, 0, 0);
  sy->setSpacing(10);
  auto *b = _bakiyeYazi(ooo::tlKurus(Json(k.bakiye)), satir,
                        QStringLiteral("font-size:30pt;font-weight:800;"), QStringLiteral("bakiyeTutari"));
  // Only a real debt takes the error colour; a balance of exactly 0 keeps the normal one.
  if (bakiye < 0) ogeler::rol(b, ogeler::Rol::hataMetni);
  b->setWordWrap(false);
  sy->addWidget(b, 0, Qt::AlignBottom);
  // Left out when nothing is waiting. The amount stands beside the balance and is not added to it.
  if (k.bekleyen > 0) {
    auto *w =
        _bakiyeYazi(QStringLiteral("+ ") + ooo::tlKurus(Json(k.bekleyen)) + QStringLiteral(" onay bekliyor"),
                    satir, ogeler::Rol::uyari, {}, QStringLiteral("bakiyeBekleyen"));
    w->setWordWrap(false);
    sy->addWidget(w, 0, Qt::AlignBottom);
  }
  sy->addStretch();
  return satir;
}

// The opened list of the paid services: each with who pays it and how it is
// charged, then the note on what the platform earns from.
QWidget *_bakiyeHizmetleri(const QList<isletme_ayar_arka::BakiyeHizmeti> &l) {
  auto *w = new QWidget;
  auto *wy = new QVBoxLayout(w);
  wy->setContentsMargins(0, 0, 0, 0);
  wy->setSpacing(8);
  for (const isletme_ayar_arka::BakiyeHizmeti &h : l) {
    const bool acik = h.acik;
    // A service that is off is written in the disabled-looking grey.
    const auto soluk = [acik](QLabel *l) {
      // Returns the label it was given, so it can be wrapped around the call that makes it; for a
      // service that is on, it changes nothing.
      if (!acik) ogeler::rol(l, ogeler::Rol::sonuk);
      return l;
    };
    auto *s = new QWidget(w);
    s->setObjectName(QStringLiteral("hizmet:") + h.ad);
    auto *sy = new QVBoxLayout(s);
    sy->setContentsMargins(0, 0, 0, 0);
    sy->setSpacing(2);
    auto *ust = new QWidget(s);
    auto *uy = new ogeler::AkisDuzeni(ust, 6);
    uy->setContentsMargins(0, 0, 0, 0);
    uy->addWidget(soluk(_bakiyeYazi(h.ad, ust, QStringLiteral("font-weight:bold;font-size:12pt;"))));
    const QString &kim = h.kim;
    // Two known values get their own words and colour. Any other kim is shown as it came, in the
    // grey pill.
    QString etiket = kim;
    ogeler::Rol rol = ogeler::Rol::griHap;
    if (kim == QLatin1String("bakiye")) {
      etiket = QStringLiteral("bakiyeden");
      rol = ogeler::Rol::basariHap;
    } else if (kim == QLatin1String("kendi")) {
      etiket = QStringLiteral("kendi hesabınızdan (bizden geçmez)");
      rol = ogeler::Rol::bilgiHap;
    }
    auto *rozet =
        _bakiyeYazi(etiket, ust, rol, QStringLiteral("border-radius:8px;padding:1px 8px;font-size:11pt;"),
                    QStringLiteral("kim"));
    rozet->setWordWrap(false);
    uy->addWidget(rozet);
    if (!acik)
      uy->addWidget(_bakiyeYazi(QStringLiteral("· şu an kapalı"), ust, ogeler::Rol::sonuk,
                                QStringLiteral("font-size:12pt;")));
    sy->addWidget(ust);
    sy->addWidget(soluk(_bakiyeYazi(h.nasil, s, QStringLiteral("font-size:12pt;"))));
    wy->addWidget(s);
  }
  wy->addWidget(_bakiyeYazi(QStringLiteral("Velnora İşletme'nin geliri: uygulama kullanım bedeli ve dış "
                                           "reklam verenler. Paketlerden, siparişlerden, iç reklamdan ve "
                                           "yapay zekâdan kâr alınmaz."),
                            w, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;")));
  return w;
}

// The opened list of the movements in the order they come, a rule between
// two; "Henüz hareket yok." for none.
QWidget *_bakiyeHareketleri(const QList<isletme_ayar_arka::BakiyeHareketi> &hareketler) {
  auto *w = new QWidget;
  auto *wy = new QVBoxLayout(w);
  wy->setContentsMargins(0, 0, 0, 0);
  wy->setSpacing(4);
  if (hareketler.isEmpty()) {
    wy->addWidget(_bakiyeYazi(QStringLiteral("Henüz hareket yok."), w, ogeler::Rol::ikincil, {},
                              QStringLiteral("hareketYok")));
    return w;
  }
  // i is tested before it is raised, so the first movement sees 0 and gets no rule above it. By
  // the time the row is named i is 1, so the names run from "hareket:1".
  int i = 0;
  for (const isletme_ayar_arka::BakiyeHareketi &m : hareketler) {
    if (i++ > 0) wy->addWidget(ayar_ortak::cizgi(w));
    const QString &durum = m.durum;
    auto *s = new QWidget(w);
    s->setObjectName(QStringLiteral("hareket:") + QString::number(i));
    auto *sy = new QHBoxLayout(s);
    sy->setContentsMargins(0, 2, 0, 2);
    auto *z = _bakiyeYazi(ooo::kisaTarihSaat(Json(m.zaman)), s, ogeler::Rol::ikincil,
                          QStringLiteral("font-size:11pt;"));
    z->setFixedWidth(112);
    sy->addWidget(z);
    // The parts are joined with dots and empty ones are left out: a waiting "yukleme_havale" with
    // the description "Mart" and no note reads "Havale / EFT · Mart · onay bekliyor".
    QString metin = _bakiyeHareketTuru(m.tur);
    const QString &aciklama = m.aciklama;
    if (!aciklama.isEmpty()) metin += QStringLiteral(" · ") + aciklama;
    if (durum == QLatin1String("bekliyor")) metin += QStringLiteral(" · onay bekliyor");
    const QString &notu = m.notu;
    if (!notu.isEmpty()) metin += QStringLiteral(" · ") + notu;
    // A cancelled movement stays in the list, but is struck through and greyed, and its amount
    // loses the colour of gain or loss.
    const bool iptal = durum == QLatin1String("iptal");
    auto *t = _bakiyeYazi(metin, s, iptal ? QStringLiteral("text-decoration:line-through;") : QString(),
                          QStringLiteral("hareketMetni"));
    if (iptal) ogeler::rol(t, ogeler::Rol::sonuk);
    sy->addWidget(t, 1);
    // The plus sign is added here for amounts above zero only. Zero has no sign but takes the same
    // colour as a gain.
    const double tutar = m.tutar;
    auto *tt = _bakiyeYazi(
        (tutar > 0 ? QStringLiteral("+") : QString()) + para::metin(tutar), s,
        iptal ? ogeler::Rol::sonuk : (tutar < 0 ? ogeler::Rol::hataMetni : ogeler::Rol::basariKoyu),
        QStringLiteral("font-weight:bold;"), QStringLiteral("hareketTutari"));
    tt->setWordWrap(false);
    sy->addWidget(tt);
    wy->addWidget(s);
  }
  return w;
}

}  // namespace

BakiyeKutusu::BakiyeKutusu(QString kod, QWidget *ust) : BakiyeKutusu(std::move(kod), Ayar{}, ust) {}

BakiyeKutusu::BakiyeKutusu(QString kod, Ayar ayar, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), ayar_(std::move(ayar)), saat_(&Canli::qtSaati()) {
  setObjectName(QStringLiteral("BakiyeKutusu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  govde_ = new QWidget(this);
  dis->addWidget(govde_);
  // The starting amount is high enough to enable the buttons and matches none of the quick chips,
  // so at first no chip is marked.
  tutar_ = new QLineEdit(QStringLiteral("200"), this);
  tutar_->setObjectName(QStringLiteral("bakiyeTutarAlani"));
  tutar_->setFixedWidth(128);
  tutar_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  tutar_->hide();
  not_ = new QLineEdit(this);
  not_->setObjectName(QStringLiteral("havaleNotu"));
  not_->setPlaceholderText(QStringLiteral("Dekont / gönderen adı (isteğe bağlı)"));
  not_->setMaxLength(200);
  not_->hide();
  connect(tutar_, &QLineEdit::textChanged, this, [this] {
    // The chips, the buttons and the transfer label follow the amount; the
    // field itself stays where it is, with its focus.
    for (auto *c : govde_->findChildren<QPushButton *>())
      if (c->objectName().startsWith(QLatin1String("cip:"))) {
        // The name without its first four characters, "cip:", is the amount. The comparison is by
        // text: "250" marks the chip of 250, while "250,00" marks none.
        const bool secili = c->objectName().mid(4) == tutar_->text();
        c->setProperty("secili", secili);
        _bakiyeCipi(c, secili);
      }
    // The same rule stands in _ciz for freshly drawn buttons, so a change of the smallest amount
    // has to be made in both places.
    const bool yeter = !mesgul_ && tutar() >= 50;
    // The button may be missing: it is drawn only once a balance is known and card payment is
    // open.
    if (auto *k = govde_->findChild<QPushButton *>(QStringLiteral("kartOde"))) k->setEnabled(yeter);
    if (auto *h = govde_->findChild<QPushButton *>(QStringLiteral("havaleBildir"))) {
      h->setEnabled(yeter);
      h->setText(ooo::tlKurus(Json(tutar())) + QStringLiteral(" gönderdim, bildir"));
    }
  });
  // Drawn before the read so that the box shows the read state at once. The task of _oku is not
  // awaited: it starts by itself, runs on, and deals with its own failures.
  _ciz();
  _oku();
}

// A second read that is still waiting is called off together with the box. The exchange empties
// the member first, so the cancel function is called once at most.
BakiyeKutusu::~BakiyeKutusu() {
  if (auto iptal = std::exchange(ikinciIptal_, nullptr)) iptal();
}

// Parsed from the field at each call and not stored, so buttons, labels and requests go by what is
// typed at that moment.
double BakiyeKutusu::tutar() const { return ooo::tutarOkuSifir(tutar_->text()); }

// Reads the balance and redraws, whether the read succeeds or fails. It leaves mesgul_ alone, so
// _kart and _ikinciOkuma can await it and keep the buttons locked throughout.
QCoro::Task<> BakiyeKutusu::_oku() {
  QPointer<BakiyeKutusu> ben(this);
  std::optional<isletme_ayar_arka::BakiyeDurumu> c;
  try {
    c = co_await isletme_ayar_arka::bakiyem(kod_);
  } catch (...) {
    const QString m = ooo::hataYaDa(std::current_exception(), QStringLiteral("Bakiye okunamadı."));
    // The box may have been destroyed during the wait, so it is checked before the first write to
    // a member. The error text above needs only the exception.
    if (!ben) co_return;
    hata_ = m;
    _ciz();
    co_return;
  }
  if (!ben) co_return;
  // An answer that is no record shows an empty balance the first time, but
  // never takes away a balance already shown.
  if (c || !kayit_) kayit_ = c.value_or(isletme_ayar_arka::BakiyeDurumu{});
  _ciz();
}

// Announces a transfer the user has made. The old error and message are cleared and the buttons
// locked before the request goes out, so a second click cannot send the same report again.
QCoro::Task<> BakiyeKutusu::_havale() {
  QPointer<BakiyeKutusu> ben(this);
  hata_.clear();
  mesaj_.clear();
  mesgul_ = true;
  _ciz();
  // Amount and note are copied before the wait, so typing on while the request runs does not
  // change what is sent.
  const double miktar = tutar();
  const QString aciklama = not_->text();
  // Remembers that the report was accepted without a new balance; the read for it starts only
  // after the busy state has ended.
  bool okuGerek = false;
  try {
    std::optional<isletme_ayar_arka::BakiyeDurumu> c =
        co_await isletme_ayar_arka::havaleBildir(kod_, miktar, aciklama);
    if (!ben) co_return;
    // The report was taken; an answer that is no record keeps the balance
    // shown until it is read again.
    if (c)
      kayit_ = std::move(*c);
    else
      okuGerek = true;
    // The note is emptied only on success. After a failure it stays in the field for the next try.
    not_->clear();
    mesaj_ =
        QStringLiteral("Bildiriminiz alındı; dekont kontrol edilince bakiyenize geçer (genelde aynı gün).");
  } catch (...) {
    const QString m = ooo::hataYaDa(std::current_exception(), QStringLiteral("Bildirilemedi."));
    if (!ben) co_return;
    hata_ = m;
  }
  mesgul_ = false;
  _ciz();
  // Started without waiting: the result message is already on screen and the buttons are free
  // while the balance is fetched.
  if (okuGerek) _oku();
}

// Takes a card payment in four stages: ask for the payment page, show it in a web box, turn its
// result into a text, then read the balance. After each wait the box is checked again, since the
// user may have left it.
QCoro::Task<> BakiyeKutusu::_kart() {
  QPointer<BakiyeKutusu> ben(this);
  hata_.clear();
  mesaj_.clear();
  mesgul_ = true;
  _ciz();
  const QString web = ayarlar::webAdresi();
  const QString webHost = QUrl(web).host();
  try {
    const double miktar = tutar();
    const QString donus = web + ayar_.donus;
    const isletme_ayar_arka::KartOdemesi c = co_await isletme_ayar_arka::kartOdemesi(kod_, miktar, donus);
    if (!ben) co_return;
    // A refusal can also come as a normal answer without an address. Its own text is preferred,
    // and the general sentence fills in when there is none.
    if (!c.adres) {
      hata_ = c.hata.isEmpty() ? QStringLiteral("Ödeme sayfası açılamadı.") : c.hata;
      mesgul_ = false;
      _ciz();
      co_return;
    }
    stok_web_kutusu::Secenekler s;
    s.adres = *c.adres;
    // Gives a result only for pages on the host of the web address, which is where the payment
    // returns: a query with odeme=tamam there yields "tamam", other hosts yield nothing. The empty
    // test is needed because an empty webHost would equal the host of an address that has none.
    s.bitti = [webHost](const QUrl &u) -> std::optional<QString> {
      if (webHost.isEmpty() || u.host().compare(webHost, Qt::CaseInsensitive) != 0) return std::nullopt;
      return QUrlQuery(u).queryItemValue(QStringLiteral("odeme"));
    };
    const QString baslik = QStringLiteral("Kartla bakiye yükle");
    const std::optional<QString> sonuc = co_await stok_web_kutusu::webKutusu(this, baslik, s);
    if (!ben) co_return;
    // An optional without a value equals neither word, so a web box that ends without a result
    // leaves both texts empty.
    if (sonuc == QStringLiteral("tamam")) mesaj_ = ayar_.basariMetni;
    if (sonuc == QStringLiteral("hata"))
      hata_ = QStringLiteral("Kart ödemesi tamamlanamadı; yeniden deneyin ya da havale ile yükleyin.");
    _ciz();
    // Read whatever the result was, and awaited so that ayar_.sonra runs only after the read has
    // finished.
    co_await _oku();
    if (!ben) co_return;
    if (ayar_.sonra) ayar_.sonra();
    if (sonuc == QStringLiteral("tamam")) {
      // The box stays busy until the second read has come.
      if (auto iptal = std::exchange(ikinciIptal_, nullptr)) iptal();
      // An earlier appointment has just been called off, so at most one is pending. The cancel
      // function is kept for the destructor, and the QPointer covers a call that comes when the
      // box is gone.
      ikinciIptal_ = saat_->sonra(ikinciOkumaMs, [ben] {
        if (ben) ben->_ikinciOkuma();
      });
      co_return;
    }
  } catch (...) {
    const QString m = ooo::hataYaDa(std::current_exception(), QStringLiteral("Ödeme sayfası açılamadı."));
    if (!ben) co_return;
    hata_ = m;
  }
  // Reached after an error and after any result but "tamam"; in these cases no second read is due
  // and the buttons are freed right away.
  if (!ben) co_return;
  mesgul_ = false;
  _ciz();
}

// The delayed end of a successful card payment, which alone frees the buttons that _kart left
// locked. It does so even when the read fails, because _oku does not pass its failure on.
QCoro::Task<> BakiyeKutusu::_ikinciOkuma() {
  QPointer<BakiyeKutusu> ben(this);
  // The appointment has been used up by this call, so its cancel function is dropped before the
  // destructor or a new payment could call it.
  ikinciIptal_ = nullptr;
  co_await _oku();
  if (!ben) co_return;
  // Called for the second time in one payment, so the callback has to bear being repeated.
  if (ayar_.sonra) ayar_.sonra();
  mesgul_ = false;
  _ciz();
}

// The card top-up panel's items: its title, the amount with its chips, the
// button to the payment page (or why there is none) and the card note.
QList<QWidget *> BakiyeKutusu::_kartOgeleri(const isletme_ayar_arka::BakiyeDurumu &k, bool yeter) {
  // The button handlers hold this guarded pointer instead of the bare one and do nothing once the
  // box is gone.
  QPointer<BakiyeKutusu> ben(this);
  QList<QWidget *> kartOgeleri;
  const bool kartAcik = k.kartAcik;
  auto *bas = new QWidget;
  auto *by = new QHBoxLayout(bas);
  by->setContentsMargins(0, 0, 0, 0);
  by->addWidget(_bakiyeYazi(QStringLiteral("💳 Kartla yükle "), bas, QStringLiteral("font-weight:600;")));
  // The test mark depends on card payment being open; while it is closed there is no button for
  // the mark to refer to.
  if (kartAcik && k.kartTest)
    by->addWidget(_bakiyeYazi(QStringLiteral("(test modu)"), bas, ogeler::Rol::uyari,
                              QStringLiteral("font-size:11pt;"), QStringLiteral("testModu")));
  by->addStretch();
  kartOgeleri << bas;
  auto *t = new QWidget;
  auto *ty = new QHBoxLayout(t);
  ty->setContentsMargins(0, 0, 0, 0);
  ty->addWidget(_bakiyeYazi(QStringLiteral("Tutar "), t));
  // The lasting field is lent to this row until the next _ciz takes it back. It was hidden there,
  // so it must be shown again after the move.
  tutar_->setParent(t);
  ty->addWidget(tutar_);
  tutar_->show();
  ty->addWidget(_bakiyeYazi(QStringLiteral(" ₺"), t));
  ty->addStretch();
  kartOgeleri << t;
  auto *cipler = new QWidget;
  auto *cy = new ogeler::AkisDuzeni(cipler, 6);
  cy->setContentsMargins(0, 0, 0, 0);
  for (int v : _bakiyeHizliTutarlar()) {
    const QString m = QString::number(v);
    auto *c = new QPushButton(m + QStringLiteral(" ₺"), cipler);
    c->setObjectName(QStringLiteral("cip:") + m);
    c->setCursor(Qt::PointingHandCursor);
    // The same comparison by text as in the handler of the amount field, so a redraw marks the
    // chip that typing had marked.
    c->setProperty("secili", m == tutar_->text());
    _bakiyeCipi(c, m == tutar_->text());
    // The click only writes the amount. The field's textChanged signal then marks the chip and
    // adjusts the buttons, so there is one path for clicks and for typing.
    connect(c, &QPushButton::clicked, this, [ben, m] {
      if (ben) ben->tutar_->setText(m);
    });
    cy->addWidget(c);
  }
  kartOgeleri << cipler;
  // With card payment closed the amount and the chips stay, because the transfer panel uses the
  // same amount; only the payment button gives way to a sentence.
  if (kartAcik) {
    auto *git = ooo::markaDugme(QStringLiteral("Güvenli ödeme sayfasına git"), [ben] {
      if (ben) ben->_kart();
    });
    git->setObjectName(QStringLiteral("kartOde"));
    git->setEnabled(yeter);
    kartOgeleri << git;
  } else {
    kartOgeleri << _bakiyeYazi(QStringLiteral("Kartla yükleme henüz açık değil; havale ile yükleyin."),
                               nullptr, ogeler::Rol::ikincil, {}, QStringLiteral("bakiyeKartKapali"));
  }
  kartOgeleri << _bakiyeYazi(
      QStringLiteral("Kart bilgileriniz bizde tutulmaz; ödeme PayTR'nin güvenli sayfasında "
                     "alınır."),
      nullptr, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"));
  return kartOgeleri;
}

// The bank transfer panel's items: its title, the account to send to, the
// note field and the button that announces the transfer.
QList<QWidget *> BakiyeKutusu::_havaleOgeleri(const isletme_ayar_arka::BakiyeDurumu &k, bool yeter) {
  QPointer<BakiyeKutusu> ben(this);
  QList<QWidget *> havaleOgeleri;
  havaleOgeleri << _bakiyeYazi(QStringLiteral("🏦 Havale / EFT ile yükle"), nullptr,
                               QStringLiteral("font-weight:600;"));
  const std::optional<QString> &iban = k.havaleIban;
  // Without an IBAN only the account block is replaced by a sentence; the note field and the
  // announcing button are still drawn.
  if (!iban) {
    havaleOgeleri << _bakiyeYazi(QStringLiteral("IBAN henüz tanımlı değil."), nullptr, ogeler::Rol::ikincil,
                                 {}, QStringLiteral("ibanYok"));
  } else {
    const QString &unvan = k.havaleUnvan;
    const QString sabit = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    // The label is rich text, so holder, IBAN and business code are escaped; an ampersand or a "<"
    // in a company name would otherwise be read as markup.
    auto *blok = new QLabel(QStringLiteral("<b>") + unvan.toHtmlEscaped() +
                            QStringLiteral("</b><br><span "
                                           "style=\"font-family:'") +
                            sabit.toHtmlEscaped() + QStringLiteral("'\">") + iban->toHtmlEscaped() +
                            QStringLiteral("</span><br>Açıklamaya işletme kodunuzu yazın: <b>") +
                            kod_.toHtmlEscaped() + QStringLiteral("</b>"));
    blok->setObjectName(QStringLiteral("iban"));
    blok->setTextFormat(Qt::RichText);
    blok->setWordWrap(true);
    // Lets the user mark the IBAN and the code with the mouse and copy them instead of typing
    // them.
    blok->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ogeler::rol(blok, ogeler::Rol::zemin, QStringLiteral("border-radius:6px;padding:8px;"));
    havaleOgeleri << blok;
  }
  // _ciz has hidden the field expressly, and a child hidden that way stays hidden when its new
  // parent appears.
  not_->show();
  havaleOgeleri << not_;
  // The handler of the amount field writes this same label again while the user types, so the
  // wording has to be changed in both places.
  auto *bildir = ooo::cerceveliDugme(
      ooo::tlKurus(Json(tutar())) + QStringLiteral(" gönderdim, bildir"),
      [ben] {
        if (ben) ben->_havale();
      },
      ogeler::Rol::saydamMarkaCizgili);
  bildir->setObjectName(QStringLiteral("havaleBildir"));
  bildir->setEnabled(yeter);
  havaleOgeleri << bildir;
  return havaleOgeleri;
}

// Rebuilds the card from the present state in a fixed order: take the two fields out, clear the
// body, fill it anew, give the focus back. Without a balance it ends early at the read state, and
// both fields stay hidden.
void BakiyeKutusu::_ciz() {
  // The two fields live through redraws, and so does the focus in them.
  QWidget *odakli = bilesenler::odagiAl({tutar_, not_});
  // Runs on leaving by either path, the early return included. The visibility test keeps the focus
  // away from a field that the new drawing does not show.
  const auto odagiVer = qScopeGuard([odakli] {
    if (odakli && odakli->isVisibleTo(odakli->window())) odakli->setFocus();
  });
  // Must come before the body is cleared: the fields sit inside the old panels and would be
  // destroyed with them, leaving tutar_ and not_ dangling.
  for (QLineEdit *a : {tutar_, not_}) {
    a->hide();
    a->setParent(this);
  }
  ayar_ortak::temizle(govde_);
  GolgeliKart *kart = ayar_ortak::golgeliKart(govde_);
  QVBoxLayout *y = kart->duzen();
  y->addWidget(ooo::ayarBasligi(ayar_.baslik, {}, kart));
  y->addWidget(
      _bakiyeYazi(QStringLiteral("Reklam, yapay zekâ ve uygulama ödemeleri bu bakiyeden düşer. Kartla ya "
                                 "da havale / EFT ile yükleyin."),
                  kart, ogeler::Rol::ikincil, {}));
  // Before the balance is read, a failure is the read's: the read state below
  // shows it. A later read that fails keeps the balance and says why above it.
  if (kayit_ && !hata_.isEmpty())
    y->addWidget(_bakiyeYazi(hata_, kart, ogeler::Rol::hata, {}, QStringLiteral("bakiyeHata")));
  if (!mesaj_.isEmpty())
    y->addWidget(_bakiyeYazi(mesaj_, kart, ogeler::Rol::basari, {}, QStringLiteral("bakiyeMesaj")));
  // Before the first balance the read state stands in for the panels. It gets hata_ for its text
  // and a function that starts _oku again.
  if (!kayit_) {
    auto *okuma = OkumaDurumu::cizilen(
        QStringLiteral("bakiyeOkuma"), hata_, [this] { return _oku(); }, this, kart);
    okuma->rolleriAyarla(ogeler::Rol::ikincil, ogeler::Rol::hata);
    y->addWidget(okuma);
    return;
  }
  // A reference into kayit_ is enough while drawing, because nothing here waits and so no read can
  // replace the balance meanwhile.
  const isletme_ayar_arka::BakiyeDurumu &k = *kayit_;
  const double bakiye = k.bakiye;
  if (bakiye < 0) {
    auto *p =
        _bakiyeYazi(QStringLiteral("Bakiyeniz ekside (borç). Kullanım bedeli ya da yapay zekâ kullanımı "
                                   "düşüldü; yükleme yapınca kapanır. Yapay zekâ, yükleme yapmış işletmede "
                                   "−100 ₺'ye kadar çalışır, sonra durur."),
                    kart, ogeler::Rol::koyuHataKutusu, QStringLiteral("border-radius:8px;padding:10px;"),
                    QStringLiteral("bakiyeBorc"));
    y->addWidget(p);
  }
  y->addWidget(_bakiyeSatiri(k, bakiye, kart));

  // Worked out once for both panels. An amount of 49 locks the payment and the transfer button, 50
  // frees them, and a running request locks them whatever the amount.
  const bool yeter = !mesgul_ && tutar() >= 50;
  const QList<QWidget *> kartOgeleri = _kartOgeleri(k, yeter);
  const QList<QWidget *> havaleOgeleri = _havaleOgeleri(k, yeter);
  y->addWidget(new ooo::IkiSutun(_kenarli(kartOgeleri, nullptr, QStringLiteral("kartPaneli")),
                                 _kenarli(havaleOgeleri, nullptr, QStringLiteral("havalePaneli")), 700,
                                 kart));

  // Paid services.
  if (k.hizmetler) {
    // The list is copied into the builder, because a later read may replace kayit_ while this
    // section still holds the function.
    const QList<isletme_ayar_arka::BakiyeHizmeti> l = *k.hizmetler;
    auto *a = new ooo::Acilir(
        QStringLiteral("Ücretli hizmetler — neyin ücreti nereden düşer?"),
        [l] { return _bakiyeHizmetleri(l); }, true, kart);
    a->setObjectName(QStringLiteral("hizmetler"));
    // A redraw makes a new section, so the open or closed state is kept in the box, put back here,
    // and recorded again each time the user turns it.
    a->ayarla(hizmetlerAcik_);
    connect(a, &ooo::Acilir::cevrildi, this, [this](bool acik) { hizmetlerAcik_ = acik; });
    y->addWidget(a);
  }

  // Movements.
  const QList<isletme_ayar_arka::BakiyeHareketi> hareketler = k.hareketler;
  // Unlike the services, the movements are always drawn: with none the heading counts 0 and the
  // opened list says so. Its open state is kept over redraws in the same way.
  auto *h = new ooo::Acilir(
      QStringLiteral("Hareketler (") + QString::number(hareketler.size()) + QLatin1Char(')'),
      [hareketler] { return _bakiyeHareketleri(hareketler); }, false, kart);
  h->setObjectName(QStringLiteral("hareketler"));
  h->ayarla(hareketlerAcik_);
  connect(h, &ooo::Acilir::cevrildi, this, [this](bool acik) { hareketlerAcik_ = acik; });
  y->addWidget(h);
}
