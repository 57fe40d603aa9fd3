/*
 * Shows one courier as a card with his name, phone, state, badges, action buttons and seven
 * measures of the day. The constructor creates the lasting widgets, and guncelle() takes over a
 * new Girdi and fills them through helpers that skip unchanged texts and sheets. The functions in
 * kurye_karti turn data into texts and colours without touching a widget. A KuryeSimgesi runs a
 * coroutine on a click and shows its outcome for a while; guncelle() gives it the current courier
 * each time. A click on the name opens the profile, and a click on the card itself selects the
 * courier through kuryeler::seciliKurye().
 */
#include "kuryeler/kurye_karti.h"

#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "kuryeler/teslim_kurye.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_kurye_ekleri.h"
#include "tema/kurye_renkleri.h"
#include "tema/tema.h"
#include "veri/kurye_islemleri.h"
#include "zemvar/paketler.h"

// Its own name: a file beside it in one build unit names the zones' palette R.
using KartRengi = kurye_renkleri::R;

namespace {

QColor kr(KartRengi r) { return kurye_renkleri::renk(r); }

// One duration in milliseconds shared by all KuryeSimgesi buttons. It is returned by reference so
// that sonucSuresiAyarla() can change it, and a change counts for timers started afterwards.
int &sonucSuresi() {
  static int ms = 3000;
  return ms;
}

// Sets a sheet only when it changed: a new sheet polishes the widget again.
void stil(QWidget *w, const QString &s) {
  if (w->styleSheet() != s) w->setStyleSheet(s);
}
void yazi(QLabel *l, const QString &s) {
  if (l->text() != s) l->setText(s);
}
void ipucu(QWidget *w, const QString &s) {
  if (w->toolTip() != s) w->setToolTip(s);
}

// Without kenar the border is "none"; with it the inner text is filled first and put in as a
// whole, such as "1px solid" followed by the colour.
QString rozetStili(const QColor &zemin, const QColor &yazi, std::optional<QColor> kenar = std::nullopt) {
  return QStringLiteral(
             "background:%1;color:%2;border:%3;border-radius:12px;padding:1px 8px;font-size:12px;"
             "font-weight:500;")
      .arg(tema::css(zemin), tema::css(yazi),
           kenar ? QStringLiteral("1px solid %1").arg(tema::css(*kenar)) : QStringLiteral("none"));
}

enum class Cizim { carpi, balon, zil, harita, uyari, tik };

// Draws at double resolution: for boy 26 the pixmap has 52 by 52 pixels, but a device pixel ratio
// of 2 lets the painter work in coordinates from 0 to 26. Points are fractions of b and scale with
// boy, while pen widths and the corner radius are fixed.
QIcon simgeCiz(Cizim c, const QColor &renk, int boy = 26) {
  QPixmap p(boy * 2, boy * 2);
  p.setDevicePixelRatio(2);
  // A new QPixmap has undefined contents, so the transparent fill must come before any drawing.
  p.fill(tema::renk(tema::Rol::saydam));
  QPainter r(&p);
  r.setRenderHint(QPainter::Antialiasing);
  QPen kalem(renk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  r.setPen(kalem);
  const double b = boy;
  switch (c) {
    case Cizim::carpi:
      r.drawLine(QPointF(b * .28, b * .28), QPointF(b * .72, b * .72));
      r.drawLine(QPointF(b * .72, b * .28), QPointF(b * .28, b * .72));
      break;
    case Cizim::balon: {
      QPainterPath yol;
      yol.addRoundedRect(QRectF(b * .15, b * .2, b * .7, b * .48), 5, 5);
      r.drawPath(yol);
      r.drawLine(QPointF(b * .32, b * .68), QPointF(b * .26, b * .84));
      r.drawLine(QPointF(b * .26, b * .84), QPointF(b * .46, b * .68));
      break;
    }
    case Cizim::zil: {
      QPainterPath yol;
      yol.moveTo(b * .25, b * .68);
      yol.cubicTo(b * .3, b * .6, b * .28, b * .25, b * .5, b * .22);
      yol.cubicTo(b * .72, b * .25, b * .7, b * .6, b * .75, b * .68);
      yol.closeSubpath();
      r.drawPath(yol);
      r.drawLine(QPointF(b * .44, b * .78), QPointF(b * .56, b * .78));
      // QPainter counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
      // This arc runs from 100 to 220 degrees, the left side of its rectangle; the next one runs
      // from -40 to 80 degrees, the right side.
      r.drawArc(QRectF(b * .08, b * .2, b * .16, b * .3), 100 * 16, 120 * 16);
      r.drawArc(QRectF(b * .76, b * .2, b * .16, b * .3), -40 * 16, 120 * 16);
      break;
    }
    case Cizim::harita: {
      QPolygonF ana;
      ana << QPointF(b * .15, b * .28) << QPointF(b * .38, b * .2) << QPointF(b * .62, b * .28)
          << QPointF(b * .85, b * .2) << QPointF(b * .85, b * .72) << QPointF(b * .62, b * .8)
          << QPointF(b * .38, b * .72) << QPointF(b * .15, b * .8);
      r.drawPolygon(ana);
      // The two folds join corners of the outline at .38 and .62, so they have to move together
      // with those points.
      r.drawLine(QPointF(b * .38, b * .2), QPointF(b * .38, b * .72));
      r.drawLine(QPointF(b * .62, b * .28), QPointF(b * .62, b * .8));
      break;
    }
    case Cizim::uyari: {
      QPolygonF ucgen;
      ucgen << QPointF(b * .5, b * .14) << QPointF(b * .9, b * .84) << QPointF(b * .1, b * .84);
      r.setBrush(renk);
      r.drawPolygon(ucgen);
      // The pen changes only after the triangle is drawn. The mark lies on a filled shape of the
      // same colour as the first pen and would be invisible without the surface colour; the round
      // cap turns the single point into a dot.
      r.setPen(QPen(tema::renk(tema::Rol::yuzey), 2.4, Qt::SolidLine, Qt::RoundCap));
      r.drawLine(QPointF(b * .5, b * .38), QPointF(b * .5, b * .6));
      r.drawPoint(QPointF(b * .5, b * .72));
      break;
    }
    case Cizim::tik:
      r.setBrush(renk);
      r.drawEllipse(QRectF(b * .1, b * .1, b * .8, b * .8));
      // As with the warning, the tick needs the surface colour to stand out from the filled
      // circle.
      r.setPen(QPen(tema::renk(tema::Rol::yuzey), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      r.drawLine(QPointF(b * .3, b * .5), QPointF(b * .45, b * .65));
      r.drawLine(QPointF(b * .45, b * .65), QPointF(b * .72, b * .36));
      break;
  }
  return QIcon(p);
}

// Draws each pair of figure and colour once and then reuses it for every card. The reference
// points into the hash, where a later insert can move the entries, so a caller should use or copy
// it at once.
const QIcon &onbellekliSimge(Cizim c, KartRengi renk) {
  static QHash<int, QIcon> h;
  // The key stays unique as long as the colour values are below 1000: zil is 2, so with colour
  // value 7 the key is 2007.
  const int anahtar = int(c) * 1000 + int(renk);
  auto it = h.find(anahtar);
  if (it == h.end()) it = h.insert(anahtar, simgeCiz(c, kr(renk)));
  return *it;
}

// The message dialog: the text, or nothing when it was closed without one.
QCoro::Task<std::optional<QString>> mesajSor(QWidget *baglam, QString ad) {
  // The dialog belongs to the window and not to baglam, so it is not destroyed along with the
  // button that opened it.
  auto *d = new QDialog(baglam ? baglam->window() : nullptr);
  d->setObjectName(QStringLiteral("kuryeMesaji"));
  d->setWindowTitle(ad + QStringLiteral(" için mesaj"));
  auto *dz = new QVBoxLayout(d);
  auto *baslik = new QLabel(ad + QStringLiteral(" için mesaj"), d);
  // The courier's name is part of this text and must not be read as markup.
  baslik->setTextFormat(Qt::PlainText);
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-size:16px;font-weight:600;"));
  dz->addWidget(baslik);
  auto *alan = new QLineEdit(d);
  alan->setObjectName(QStringLiteral("mesajAlani"));
  // The limit 140 also stands in the counter's first text and in its update below; the three have
  // to change together.
  alan->setMaxLength(140);
  dz->addWidget(alan);
  auto *sayac = new QLabel(QStringLiteral("0/140"), d);
  sayac->setAlignment(Qt::AlignRight);
  ogeler::rol(sayac, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
  dz->addWidget(sayac);
  // size() counts UTF-16 units, so an emoji outside the basic plane adds 2 to the counter.
  QObject::connect(alan, &QLineEdit::textChanged, sayac,
                   [sayac](const QString &t) { sayac->setText(QStringLiteral("%1/140").arg(t.size())); });
  auto *satir = new QHBoxLayout;
  satir->addStretch(1);
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), d);
  ogeler::rol(vazgec, ogeler::Rol::sessiz);
  auto *gonder = new QPushButton(QStringLiteral("Gönder"), d);
  ogeler::rol(gonder, ogeler::Rol::birincil);
  satir->addWidget(vazgec);
  satir->addWidget(gonder);
  dz->addLayout(satir);
  QObject::connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
  QObject::connect(gonder, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(alan, &QLineEdit::returnPressed, d, &QDialog::accept);
  alan->setFocus();
  QString metin;
  // The text is taken at the moment of acceptance, so the field is not needed after the wait.
  // Capturing metin by reference works because it lives in the coroutine's frame while the dialog
  // is awaited.
  QObject::connect(d, &QDialog::accepted, alan, [alan, &metin] { metin = alan->text(); });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  // Accepting an empty field gives an empty string, not nothing; calis() drops it after trimming.
  if (sonuc != QDialog::Accepted) co_return std::nullopt;
  co_return metin;
}

// The name: a tap opens the courier's profile.
class AdEtiketi : public KisaltanEtiket {
 public:
  using KisaltanEtiket::KisaltanEtiket;
  std::function<void()> tiklandi;

 protected:
  // The click counts only if the button is released over the label, so moving away before the
  // release cancels it. Without a callback the event takes the base class's way.
  void mouseReleaseEvent(QMouseEvent *e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && tiklandi) {
      e->accept();
      tiklandi();
      return;
    }
    KisaltanEtiket::mouseReleaseEvent(e);
  }
  // Accepting the press keeps it from the card underneath, so the release comes back to this label
  // and a click on the name does not also select the courier.
  void mousePressEvent(QMouseEvent *e) override { e->accept(); }
};

}  // namespace

namespace kurye_karti {

Durum durum(const Kurye &k, int canliPaket, std::optional<int> sira) {
  // The order of the tests is the order of precedence: off duty comes before a break, and a break
  // before packets. A courier on a break with 2 live packets reads "Molada" and not "Pakette (2)".
  // The braces fill border, text, text colour and ground in that order.
  if (!k.mesaide)
    return {kr(KartRengi::disindaKenar), QStringLiteral("Mesai dışı"), kr(KartRengi::disindaYazi),
            kr(KartRengi::disindaZemin)};
  if (k.molada())
    return {kr(KartRengi::moladaKenar), QStringLiteral("Molada"), kr(KartRengi::moladaYazi),
            kr(KartRengi::moladaZemin)};
  if (canliPaket > 0)
    return {kr(KartRengi::paketteKenar), QStringLiteral("Pakette (%1)").arg(canliPaket),
            kr(KartRengi::paketteYazi), kr(KartRengi::paketteZemin)};
  const QColor m = tema::marka();
  // Without a place in the queue the badge is an outline in the brand colour; with one it is
  // filled with that colour.
  if (!sira) return {m, QStringLiteral("Mesaide"), m, tema::renk(tema::Rol::saydam)};
  return {m, QStringLiteral("Sırada"), kr(KartRengi::harfYazi), m};
}

QString gun(const QString &t) {
  // Day and month are cut out by position, so YYYY-MM-DD becomes DD.MM. Shorter text is returned
  // unchanged, since those positions would not exist in it.
  if (t.size() < 10) return t;
  return t.mid(8, 2) + QLatin1Char('.') + t.mid(5, 2);
}

std::optional<QString> geciciMetni(const std::optional<GeciciProgram> &gecici) {
  if (!gecici) return std::nullopt;
  // An expired programme shows no dates. When there is no programme at all, the empty result makes
  // guncelle() hide the badge.
  if (gecici->bitti) return QStringLiteral("Süresi doldu");
  return QStringLiteral("Geçici ") + gun(gecici->bas) + QStringLiteral("–") + gun(gecici->bit);
}

Olcum puanOlcusu(const std::optional<Json> &puan) {
  const std::optional<double> p = puan ? json::gercekMi(*puan) : std::nullopt;
  // Without a score, or when gercekMi() gets no number from it, the measure is "-" without
  // colours.
  if (!p) return {QStringLiteral("-"), std::nullopt};
  Olcum o{teslim_kurye::puanOnlukMetni(*p), std::nullopt};
  // The limits apply to the raw score and not to the text made from it above: 90 is still good,
  // 89.9 and 70 are middle, and 69.9 is poor.
  if (*p >= 90)
    o.renk = std::pair(kr(KartRengi::puanIyiZemin), kr(KartRengi::puanIyiYazi));
  else if (*p >= 70)
    o.renk = std::pair(kr(KartRengi::puanOrtaZemin), kr(KartRengi::puanOrtaYazi));
  else
    o.renk = std::pair(kr(KartRengi::puanKotuZemin), kr(KartRengi::puanKotuYazi));
  return o;
}

bool cikisUyarisi(const std::optional<KuryeGunOzeti> &ozet, qint64 simdiMs) {
  // 3600000 ms are one hour. Exactly 60 minutes left gives no warning, 59 do, and a planned end
  // that has already passed gives a negative difference, so the warning stays while acik is set.
  return ozet && ozet->acik && ozet->cikis && *ozet->cikis - simdiMs < 3600000;
}

}  // namespace kurye_karti

// ---- KuryeSimgesi ----

KuryeSimgesi::KuryeSimgesi(QString ipucuMetni, QIcon simge, QWidget *ust)
    : QToolButton(ust), ipucu_(std::move(ipucuMetni)) {
  setIcon(simge);
  setIconSize(QSize(26, 26));
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  // calis() reads the action at the time of the click, so ayarla() can replace it without
  // connecting again.
  connect(this, &QToolButton::clicked, this, [this] { bilesenler::arkada(calis(), this); });
  ciz();
}

// The new action counts from the next click; a running calis() works on its own copy.
void KuryeSimgesi::ayarla(Islem islem, QString basariMetni) {
  islem_ = std::move(islem);
  basari_ = std::move(basariMetni);
}

// In this mode calis() ignores islem_, asks for a text and builds the action itself. With no
// courier a click does nothing.
void KuryeSimgesi::mesajModu(QString firmaKodu, std::optional<Kurye> kurye) {
  mesaj_ = true;
  kod_ = std::move(firmaKodu);
  kurye_ = std::move(kurye);
}

void KuryeSimgesi::sonucSuresiAyarla(int ms) { sonucSuresi() = ms; }

// sonuc_ decides between the normal look and the coloured one with the outcome as tooltip; hata_
// only chooses which colour.
void KuryeSimgesi::ciz() {
  ipucu(this, sonuc_ ? *sonuc_ : ipucu_);
  if (!sonuc_)
    stil(this, QStringLiteral("QToolButton{background:none;border:none;border-radius:6px;padding:2px;}"));
  else
    stil(this, QStringLiteral("QToolButton{background:%1;border:none;border-radius:6px;padding:2px;}")
                   .arg(kurye_renkleri::css(hata_ ? KartRengi::sonucHata : KartRengi::sonucTamam)));
}

QCoro::Task<> KuryeSimgesi::calis() {
  QPointer<KuryeSimgesi> ben(this);
  Islem islem = islem_;
  QString bekleyen = basari_;
  if (mesaj_) {
    if (!kurye_) co_return;
    // Courier and code are copied before the dialog opens. guncelle() can call mesajModu() while
    // the user is typing, and the message must still go to the courier whose button was clicked.
    const Kurye kurye = *kurye_;
    const QString kod = kod_;
    const std::optional<QString> metin = co_await mesajSor(this, kurye.adSoyad());
    if (!ben || !metin) co_return;
    const QString kirpik = metin->trimmed();
    // A text of spaces only ends like a cancelled dialog: nothing is sent and nothing is reported.
    if (kirpik.isEmpty()) co_return;
    // The lambda stays in the local islem until the awaited task has ended, so its captured values
    // outlive the sending.
    islem = [kod, kurye, kirpik]() -> QCoro::Task<> {
      return KuryeIslemleri::mesajGonder(kod, kurye, kirpik);
    };
    bekleyen = QStringLiteral("Mesaj gönderildi");
  }
  if (!islem) co_return;
  QString sonuc;
  bool hata = false;
  try {
    co_await islem();
    sonuc = bekleyen;
  } catch (...) {
    sonuc = paketler::hataMetni(std::current_exception());
    if (sonuc.isEmpty()) sonuc = QStringLiteral("Gönderilemedi");
    hata = true;
  }
  if (!ben) co_return;
  sonuc_ = sonuc;
  hata_ = hata;
  ciz();
  // An empty success text gives no notice, but the button still takes the success colour, because
  // sonuc_ is set.
  if (!sonuc.isEmpty()) bilesenler::bildir(this, sonuc, hata);
  // With this as the context object, the timer's function is not called once the button has been
  // destroyed.
  QTimer::singleShot(sonucSuresi(), this, [this] {
    sonuc_.reset();
    hata_ = false;
    ciz();
  });
}

// ---- KuryeKarti ----

KuryeKarti::KuryeKarti(QWidget *ust) : QFrame(ust) {
  setObjectName(QStringLiteral("kuryeKarti"));
  setAttribute(Qt::WA_StyledBackground);
  // The selector with the object name keeps border and ground to the card itself; a rule without a
  // selector would reach the child widgets too.
  setStyleSheet(
      QStringLiteral("#kuryeKarti{background:%1;border:2px solid %2;border-radius:12px;}")
          .arg(tema::css(tema::renk(tema::Rol::yuzey)), kurye_renkleri::css(KartRengi::kartKenari)));
  setCursor(Qt::PointingHandCursor);
  auto *ana = new QHBoxLayout(this);
  ana->setContentsMargins(12, 12, 12, 12);
  ana->setSpacing(10);

  nokta_ = new QLabel(this);
  nokta_->setFixedSize(12, 12);
  // A shadow without offset lies evenly around the dot and looks like a glow; guncelle() gives it
  // the dot's colour.
  auto *parilti = new QGraphicsDropShadowEffect(nokta_);
  parilti->setBlurRadius(8);
  parilti->setOffset(0, 0);
  nokta_->setGraphicsEffect(parilti);
  ana->addWidget(nokta_, 0, Qt::AlignVCenter);

  auto *adBlok = new QVBoxLayout;
  adBlok->setSpacing(4);
  auto *adSatiri = new QHBoxLayout;
  adSatiri->setSpacing(8);
  auto *ad = new AdEtiketi(QString(), this);
  ad->setObjectName(QStringLiteral("kuryeAdi"));
  ad->setToolTip(QStringLiteral("Profili aç"));
  ogeler::rol(ad, ogeler::Rol::metin,
              QStringLiteral("font-size:20px;font-weight:bold;text-decoration:underline;"));
  ad->tiklandi = [this] { adaTiklandi(); };
  ad_ = ad;
  adSatiri->addWidget(ad_);
  telefon_ = new KisaltanEtiket(QString(), this);
  telefon_->setObjectName(QStringLiteral("kuryeTelefonu"));
  ogeler::rol(telefon_, ogeler::Rol::ikincil, QStringLiteral("font-size:16px;"));
  adSatiri->addWidget(telefon_, 1);
  adBlok->addLayout(adSatiri);
  auto *durumSatiri = new QHBoxLayout;
  durum_ = new QLabel(this);
  durum_->setObjectName(QStringLiteral("durumRozeti"));
  durumSatiri->addWidget(durum_);
  durumSatiri->addStretch(1);
  adBlok->addLayout(durumSatiri);
  rozetSatiri_ = new QHBoxLayout;
  rozetSatiri_->setSpacing(6);
  // names and numbers as the couriers' apps wrote them: never read as markup
  for (QLabel **r : {&turRozeti_, &noRozeti_, &geciciRozeti_}) {
    *r = new QLabel(this);
    (*r)->setObjectName(QStringLiteral("rozet"));
    (*r)->setTextFormat(Qt::PlainText);
  }
  // The employment letter is missing here on purpose of order: guncelle() creates it and inserts
  // it at position 0, before these three.
  rozetSatiri_->addWidget(turRozeti_);
  rozetSatiri_->addWidget(noRozeti_);
  rozetSatiri_->addWidget(geciciRozeti_);
  rozetSatiri_->addStretch(1);
  adBlok->addLayout(rozetSatiri_);
  ana->addLayout(adBlok, 1);

  // The icon buttons get their actions in guncelle(), because an action needs the courier and the
  // business code.
  sira_ = new KuryeSimgesi(QStringLiteral("Konumu sıfırla, sıraya sok"),
                           onbellekliSimge(Cizim::carpi, KartRengi::siraSimgesi), this);
  sira_->setObjectName(QStringLiteral("siraDugmesi"));
  mesaj_ = new KuryeSimgesi(QStringLiteral("Kuryeye mesaj at"),
                            onbellekliSimge(Cizim::balon, KartRengi::mesajSimgesi), this);
  mesaj_->setObjectName(QStringLiteral("mesajDugmesi"));
  cagri_ = new KuryeSimgesi(QStringLiteral("Kuryeyi çağır"),
                            onbellekliSimge(Cizim::zil, KartRengi::cagriSimgesi), this);
  cagri_->setObjectName(QStringLiteral("cagriDugmesi"));
  harita_ = new QToolButton(this);
  harita_->setObjectName(QStringLiteral("haritaDugmesi"));
  harita_->setIcon(onbellekliSimge(Cizim::harita, KartRengi::haritaSimgesi));
  harita_->setIconSize(QSize(26, 26));
  harita_->setAutoRaise(true);
  // g_ is read at the click, so the callback of the latest Girdi runs.
  connect(harita_, &QToolButton::clicked, this, [this] {
    if (g_.haritaEylemi) g_.haritaEylemi();
  });
  odeme_ = new QLabel(this);
  odeme_->setObjectName(QStringLiteral("odemeIsareti"));
  odeme_->setFixedSize(28, 28);
  for (QWidget *w :
       {static_cast<QWidget *>(sira_), static_cast<QWidget *>(mesaj_), static_cast<QWidget *>(cagri_),
        static_cast<QWidget *>(harita_), static_cast<QWidget *>(odeme_)})
    ana->addWidget(w, 0, Qt::AlignVCenter);
  // Turns on message mode already, but without a courier, so a click has no effect until
  // guncelle() supplies one.
  mesaj_->mesajModu(QString(), std::nullopt);

  auto *olcuSatiri = new QHBoxLayout;
  olcuSatiri->setSpacing(4);
  // This order fixes the indexes 0 to 6 that guncelle() writes to, and the captions are the keys
  // of olcuDegeri(). A new or moved measure has to be changed in guncelle() as well.
  for (const char *e : {"Sıra", "Paket", "Geç kalan", "İptal", "Puan", "Giriş", "Çıkış"})
    olculer_ << olcuYap(QString::fromUtf8(e), olcuSatiri);
  ana->addLayout(olcuSatiri);
}

// Stacks caption and value in a box of their own. The widgets belong to the card's widget tree;
// Olcu merely points to them.
KuryeKarti::Olcu KuryeKarti::olcuYap(const QString &etiket, QHBoxLayout *satir) {
  auto *kutu = new QWidget(this);
  kutu->setMinimumWidth(58);  // wider when the theme's font needs it: a measure is never cut
  auto *dz = new QVBoxLayout(kutu);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(2);
  Olcu o;
  o.etiket = new QLabel(etiket, kutu);
  o.etiket->setAlignment(Qt::AlignCenter);
  ogeler::rol(o.etiket, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
  o.deger = new QLabel(kutu);
  o.deger->setObjectName(QStringLiteral("olcu_") + etiket);
  o.deger->setAlignment(Qt::AlignCenter);
  dz->addWidget(o.etiket);
  dz->addWidget(o.deger);
  satir->addWidget(kutu);
  return o;
}

void KuryeKarti::olcuAyarla(Olcu &o, const QString &deger,
                            const std::optional<std::pair<QColor, QColor>> &renk, const QString &ipucuMetni,
                            bool uyari) {
  yazi(o.deger, deger);
  const QString zemin = renk ? tema::css(renk->first) : QStringLiteral("none");
  QString yaziRengi = renk ? tema::css(renk->second) : tema::css(tema::renk(tema::Rol::metin));
  // A warning overrides the text colour even when renk is given, and raises the weight from 600 to
  // 800.
  if (uyari) yaziRengi = kurye_renkleri::css(KartRengi::uyariDegeri);
  stil(o.deger, QStringLiteral("background:%1;color:%2;border-radius:4px;font-size:18px;font-weight:%3;")
                    .arg(zemin, yaziRengi, uyari ? QStringLiteral("800") : QStringLiteral("600")));
  // The tooltip is set on the box, so it also appears over the caption.
  ipucu(o.deger->parentWidget(), ipucuMetni);
}

void KuryeKarti::guncelle(Girdi g) {
  g_ = std::move(g);
  // Without a courier the card keeps its last contents, while selecting and opening the profile
  // stop, because both test g_.kurye.
  if (!g_.kurye) return;
  const Kurye &k = *g_.kurye;
  const bool mesaide = k.mesaide;
  const QColor noktaRengi = kr(mesaide ? KartRengi::mesaideNokta : KartRengi::disindaNokta);
  stil(nokta_, QStringLiteral("background:%1;border-radius:6px;").arg(tema::css(noktaRengi)));
  if (auto *p = qobject_cast<QGraphicsDropShadowEffect *>(nokta_->graphicsEffect())) {
    QColor c = noktaRengi;
    c.setAlphaF(0.6);
    // The alpha is applied before the comparison, so the stored colour is compared with an equally
    // translucent one and an unchanged glow is not set again.
    if (p->color() != c) p->setColor(c);
  }
  // The minimum is the name's width plus 4 pixels, at most 220: a name 150 wide gets 154, and one
  // 300 wide gets 220.
  if (ad_->text() != k.adSoyad()) {
    ad_->setText(k.adSoyad());
    // the name comes before the contact phone when the row is short
    ad_->setMinimumWidth(std::min(220, ad_->fontMetrics().horizontalAdvance(k.adSoyad()) + 4));
  }
  const QString tel = k.telefon();
  yazi(telefon_, tel);
  telefon_->setVisible(!tel.isEmpty());

  const kurye_karti::Durum d = kurye_karti::durum(k, g_.canliPaket, g_.sira);
  yazi(durum_, d.metin);
  stil(durum_, rozetStili(d.zemin, d.yazi, d.kenar));

  // badges
  const std::optional<QString> ist = k.tur == u"ana" ? g_.istihdam : std::nullopt;
  // IstihdamHarfi receives its kind in the constructor, so a new kind means a new widget.
  // istihdamKuruldu_ is needed for the first update: ist can be empty then, equal to the initial
  // istihdamTuru_, and nothing would be created.
  if (!istihdamKuruldu_ || ist != istihdamTuru_) {
    if (istihdam_) istihdam_->deleteLater();
    istihdam_ = new IstihdamHarfi(ist, this);
    rozetSatiri_->insertWidget(0, istihdam_);
    istihdam_->setVisible(ist && !ist->isEmpty());
    istihdamTuru_ = ist;
    istihdamKuruldu_ = true;
  }
  if (k.tur == u"yan") {
    QString t = QStringLiteral("Yan");
    if (g_.kurumAdi && !g_.kurumAdi->isEmpty()) t += QStringLiteral(" · ") + *g_.kurumAdi;
    yazi(turRozeti_, t);
    stil(turRozeti_, rozetStili(kr(KartRengi::yanZemin), kr(KartRengi::yanYazi)));
  } else {
    yazi(turRozeti_, QStringLiteral("Ana firma"));
    stil(turRozeti_, rozetStili(kr(KartRengi::anaZemin), kr(KartRengi::anaYazi)));
  }
  const QString no = k.kuryeNo();
  yazi(noRozeti_, no);
  stil(noRozeti_, rozetStili(kr(KartRengi::noZemin), kr(KartRengi::noYazi)));
  // Hidden when empty, because the padding and ground of the badge would show even without text.
  noRozeti_->setVisible(!no.isEmpty());
  const std::optional<GeciciProgram> gecici = k.geciciProgrami();
  const std::optional<QString> gm = kurye_karti::geciciMetni(gecici);
  // When there is no programme, the hidden label keeps its old text; rozetler() passes over it
  // because it is hidden.
  geciciRozeti_->setVisible(gm.has_value());
  if (gm) {
    yazi(geciciRozeti_, *gm);
    const bool doldu = gecici->bitti;
    stil(geciciRozeti_, rozetStili(kr(doldu ? KartRengi::dolduZemin : KartRengi::geciciZemin),
                                   kr(doldu ? KartRengi::dolduYazi : KartRengi::geciciYazi)));
  }

  // actions
  const QString kod = g_.firmaKodu;
  sira_->setVisible(mesaide);
  // k is a reference into g_, which the next guncelle() replaces. Capturing it by value stores a
  // copy of the courier in the action.
  sira_->ayarla([kod, k]() -> QCoro::Task<> { return KuryeIslemleri::merkezdeSay(kod, k); },
                QStringLiteral("Sıraya alındı"));
  mesaj_->mesajModu(kod, k);
  cagri_->ayarla([kod, k]() -> QCoro::Task<> { return KuryeIslemleri::cagir(kod, k); },
                 QStringLiteral("Kurye çağrıldı"));
  const bool konumVar = k.konum().has_value();
  // The map needs both a running shift and a known position; the tooltip names the missing one,
  // the shift first.
  harita_->setEnabled(mesaide && konumVar);
  ipucu(harita_, !mesaide ? QStringLiteral("Mesai dışı: konum gösterilmez")
                          : (konumVar ? QStringLiteral("Haritada göster") : QStringLiteral("Konum yok")));
  const bool odemeVar = g_.tahsilat > 0 || g_.acikKalem > 0;
  // The last state is kept as a dynamic property. Before the first update it is an invalid
  // QVariant, equal to neither true nor false, so the icon is set at least once.
  if (odeme_->property("odemeVar") != QVariant(odemeVar)) {
    odeme_->setProperty("odemeVar", odemeVar);
    odeme_->setPixmap(onbellekliSimge(odemeVar ? Cizim::uyari : Cizim::tik,
                                      odemeVar ? KartRengi::odemeVar : KartRengi::odemeYok)
                          .pixmap(QSize(28, 28)));
    odeme_->setToolTip(odemeVar ? QStringLiteral("Açık ödemeler var") : QStringLiteral("Açık ödeme yok"));
  }

  // measures
  const std::optional<KuryeGunOzeti> &oz = g_.ozet;
  // Without a day summary the counts below show 0, while the times show "-"; a missing place in
  // the queue is "-" too.
  olcuAyarla(olculer_[0], g_.sira ? QString::number(*g_.sira) : QStringLiteral("-"), std::nullopt, QString(),
             false);
  olcuAyarla(olculer_[1], QString::number(oz ? oz->paket : 0), std::nullopt,
             QStringLiteral("Bugün aldığı paket"), false);
  const int gec = oz ? oz->gecKalan : 0;
  // One late packet is enough for the colours; at 0 the measure stays plain.
  olcuAyarla(
      olculer_[2], QString::number(gec),
      gec >= 1 ? std::optional(std::pair(kr(KartRengi::gecZemin), kr(KartRengi::gecYazi))) : std::nullopt,
      QStringLiteral("Geç teslim edilen paket"), false);
  const int iptal = oz ? oz->iptal : 0;
  olcuAyarla(olculer_[3], QString::number(iptal),
             iptal >= 1 ? std::optional(std::pair(kr(KartRengi::iptalZemin), kr(KartRengi::iptalYazi)))
                        : std::nullopt,
             QStringLiteral("İptal olan paket"), false);
  const kurye_karti::Olcum puan = kurye_karti::puanOlcusu(k.puan());
  olcuAyarla(
      olculer_[4], puan.metin, puan.renk,
      QStringLiteral("Kurye puanı (10 üzerinden): son 90 günün gecikmeleri, düzenli çalışma ve yönetici "
                     "notları (kuryenin bütün firmalarında)"),
      false);
  olcuAyarla(olculer_[5], oz && oz->giris ? tema::saatMetni(*oz->giris) : QStringLiteral("-"), std::nullopt,
             QStringLiteral("Bugünkü mesaiye giriş"), false);
  // The card has no clock of its own: the warning is judged by g_.simdi and appears only when
  // guncelle() is called with a later time.
  const bool uyari = kurye_karti::cikisUyarisi(oz, g_.simdi);
  olcuAyarla(
      olculer_[6], oz && oz->cikis ? tema::saatMetni(*oz->cikis) : QStringLiteral("-"), std::nullopt,
      uyari ? QStringLiteral("Mesai bitişine 1 saatten az kaldı") : QStringLiteral("Bugünkü mesai çıkışı"),
      uyari);
}

QString KuryeKarti::durumMetni() const { return durum_->text(); }

// Finds the measure by its caption, such as "Paket"; an unknown caption gives an empty string.
QString KuryeKarti::olcuDegeri(const QString &etiket) const {
  for (const Olcu &o : olculer_)
    if (o.etiket->text() == etiket) return o.deger->text();
  return {};
}

QStringList KuryeKarti::rozetler() const {
  QStringList l;
  if (istihdamTuru_ && !istihdamTuru_->isEmpty() && istihdam_) l << qobject_cast<QLabel *>(istihdam_)->text();
  // isHidden() tells whether the badge itself was hidden. isVisible() would also be false for each
  // badge while the card is not on screen.
  for (QLabel *r : {turRozeti_, noRozeti_, geciciRozeti_})
    if (!r->isHidden() && !r->text().isEmpty()) l << r->text();
  return l;
}

QLabel *KuryeKarti::adEtiketi() const { return ad_; }

void KuryeKarti::adaTiklandi() {
  if (!g_.kurye) return;
  bilesenler::arkada(teslim_kurye::kuryeProfiliAc(this, g_.kurye->tel, g_.kurye->adSoyad()), this);
}

void KuryeKarti::mouseReleaseEvent(QMouseEvent *e) {
  // The release must lie inside the card and a courier must be set; other releases go to the base
  // class.
  if (e->button() == Qt::LeftButton && g_.kurye && rect().contains(e->position().toPoint())) {
    kuryeler::seciliKurye().ayarla(SeciliKurye{false, g_.kurye->tel, g_.kurye->tur});
    return;
  }
  QFrame::mouseReleaseEvent(e);
}
