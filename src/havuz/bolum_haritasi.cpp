/*
 * Places a pool column's packages, couriers and centre on a map, turning addresses into positions
 * in a coroutine that outlives the call that started it. New input is stored in g_ and drawn at
 * once with the positions already in yerler_; a changed signature then starts cevir, which fills
 * yerler_ address by address and redraws after each answer. ciz rebuilds the marks from g_ and
 * yerler_ and counts the placed packages for the note. The camera key is built from sayac_, so a
 * step that wants a new fit raises the counter first and then draws.
 */
#include "havuz/bolum_haritasi.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "ortak/harita/harita.h"
#include "ortak/harita/paket_rotalari.h"
#include "tema/harita_renkleri.h"
#include "tema/yazi_tipi.h"
#include "veri/harita_kayitlari.h"

namespace {

// The scooter dot of a courier.
HaritaIsareti kuryeIsareti(const harita_kayitlari::BolumKuryesi &k) {
  const bool ilan = k.ilan;
  harita::Parca isaret;
  isaret.boyut = QSizeF(20, 20);
  isaret.ciz = [](QPainter &p, const QRectF &kutu) {
    QFont f;
    f.setPixelSize(10);
    p.setFont(f);
    p.drawText(kutu, Qt::AlignCenter, QStringLiteral("🛵"));
  };
  const harita::Parca nokta =
      harita::haritaNoktasi(ilan ? harita_renkleri::ilanKuryesi() : harita_renkleri::kurye(), 20, isaret);
  HaritaIsareti i;
  i.nokta = k.nokta;
  i.boyut = QSizeF(22, 22);
  i.ipucu = k.ad + (ilan ? QStringLiteral(" · ilan kuryesi") : QString());
  // The key holds just what changes the picture: couriers of one kind are painted alike, and the
  // name appears in the tooltip only.
  i.onbellek = ilan ? QStringLiteral("kurye|ilan") : QStringLiteral("kurye");
  i.ciz = [nokta](QPainter &p, const QRectF &kutu) {
    nokta.ciz(p, QRectF(kutu.center().x() - 10, kutu.center().y() - 10, 20, 20));
  };
  return i;
}

}  // namespace

BolumHaritasi::BolumHaritasi(QWidget *ust) : QWidget(ust), harita_(new TemelHarita(380, this)) {
  setObjectName(QStringLiteral("bolumHaritasi"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 8);
  d->addWidget(harita_);
  harita_->enFazlaYakinlikAyarla(15);
  // no installed font may hold the crosshair: then the word alone
  ortala_ =
      new QPushButton(yazi_tipi::yedekli(QStringLiteral("⌖ Ortala"), QStringLiteral("Ortala")), harita_);
  ortala_->setObjectName(QStringLiteral("ortala"));
  ortala_->setToolTip(QStringLiteral("Bütün paketleri ve kuryeleri göster"));
  ortala_->setCursor(Qt::PointingHandCursor);
  {
    QFont f = ortala_->font();
    f.setPixelSize(13);
    ortala_->setFont(f);
    QPalette p = ortala_->palette();
    p.setColor(QPalette::Button, harita_renkleri::isaretKenari());
    p.setColor(QPalette::ButtonText, harita_renkleri::etiketYazisi());
    ortala_->setPalette(p);
  }
  connect(ortala_, &QPushButton::clicked, this, [this] {
    // A new counter value gives ciz a new camera key; drawing alone would hand over the old one.
    ++sayac_;
    ciz();
  });
  not_ = new QLabel(harita_);
  not_->setObjectName(QStringLiteral("yerlesmeyenNotu"));
  {
    QFont f = not_->font();
    f.setPixelSize(12);
    not_->setFont(f);
    QPalette p = not_->palette();
    p.setColor(QPalette::Window, harita_renkleri::yariBeyaz(230));
    p.setColor(QPalette::WindowText, harita_renkleri::notYazisi());
    not_->setPalette(p);
    not_->setAutoFillBackground(true);
    not_->setContentsMargins(6, 3, 6, 3);
  }
  not_->hide();
}

void BolumHaritasi::ayarla(Girdi g) {
  // Read before g is moved into g_, while the old and new centre can still be compared.
  const bool ilkMerkez = !g_.merkez && g.merkez;
  // A pass only when what it looks up changed: the packages' ids and
  // addresses, or the centre the look-ups are near.
  QString imza;
  for (const auto &j : g.paketler) {
    const harita_kayitlari::BolumPaketi p = harita_kayitlari::bolumPaketi(j);
    // The separators keep id and address apart: id "1" with address "2x" and id "12" with address
    // "x" would otherwise give the same text.
    imza += p.id + QChar(0x1F) + p.adres + QChar(0x1E);
  }
  if (g.merkez)
    imza += QString::number(g.merkez->lat, 'g', 17) + u',' + QString::number(g.merkez->lng, 'g', 17);
  const bool ilk = girdiImzasi_.isNull();
  const bool degisti = ilk || imza != girdiImzasi_;
  girdiImzasi_ = imza;
  g_ = std::move(g);
  if (ilkMerkez) harita_->baslangicMerkeziAyarla(*g_.merkez);
  harita_->kenarRengiAyarla(g_.renk.isValid() ? std::optional<QColor>(g_.renk) : std::nullopt);
  setVisible(g_.gosterilir);
  // Drawn before the look-ups start, so positions already known show without waiting for the
  // geocoder.
  ciz();
  if (degisti) cevir();
}

void BolumHaritasi::gizle() {
  // A pass still waiting for an answer goes on and redraws; the cleared flag makes those draws
  // hand over an empty camera key.
  g_.gosterilir = false;
  setVisible(false);
}

QCoro::Task<> BolumHaritasi::cevir() {
  QPointer<BolumHaritasi> ben(this);
  QSet<QString> idler;
  for (const auto &p : g_.paketler) idler.insert(harita_kayitlari::bolumPaketi(p).id);
  bool yeniVar = false;
  for (const auto &id : idler)
    if (!sonIdler_.contains(id)) yeniVar = true;
  // Stored before the first wait, so an overlapping pass compares with these ids. After {a, b},
  // the set {b} brings nothing new, while {b, c} does.
  sonIdler_ = idler;
  // Copies, because ayarla may replace g_ while the loop is suspended.
  const QList<Json> paketler = g_.paketler;
  const std::optional<KonumNoktasi> yakin = g_.merkez;
  QSet<QString> soruldu;  // in this pass
  for (const auto &p : paketler) {
    const QString adres = harita_kayitlari::bolumPaketi(p).adres;
    const auto it = yerler_.constFind(adres);
    // found, or asked and still pending: nothing to ask; found nothing in an
    // earlier pass: asked again
    if (soruldu.contains(adres) || (it != yerler_.cend() && (it->bekliyor || it->nokta))) continue;
    soruldu.insert(adres);
    // Marked pending before the wait, so a pass started meanwhile skips this address.
    yerler_.insert(adres, Yer{true, std::nullopt});
    ++sorulan_;
    const auto n = co_await harita::adresiKoordinataCevir(adres, yakin);
    if (!ben) co_return;  // the map closed
    yerler_.insert(adres, Yer{false, n});
    ciz();
  }
  if (!hazir_) {
    // From here the note may show and a visible map gets a camera key instead of an empty one, so
    // the first pass need not raise the counter.
    hazir_ = true;
    ciz();
  } else if (yeniVar) {
    ++sayac_;
    ciz();
  }
  // When there is nothing to ask, the coroutine does not suspend and this is emitted before ayarla
  // returns.
  Q_EMIT gecisBitti();
}

QString BolumHaritasi::notMetni() const {
  // yerlesen_ comes from the last ciz: five packages with three placed give a note for 2. Before
  // the first pass ends, addresses not yet asked would be counted as not found.
  if (!hazir_ || g_.paketler.isEmpty() || yerlesen_ >= g_.paketler.size()) return {};
  return QString::number(g_.paketler.size() - yerlesen_) +
         QStringLiteral(" paketin adresi haritada bulunamadı");
}

void BolumHaritasi::ciz() {
  std::vector<HaritaIsareti> isaretler;
  std::vector<KonumNoktasi> odak;
  if (g_.merkez) {
    isaretler.push_back(harita::merkezIsareti(*g_.merkez));
    odak.push_back(*g_.merkez);
  }
  for (const auto &j : g_.kuryeler) {
    // a courier without a position is not drawn (nor fitted to at 0, 0)
    const auto k = harita_kayitlari::bolumKuryesi(j);
    if (!k) continue;
    isaretler.push_back(kuryeIsareti(*k));
    odak.push_back(isaretler.back().nokta);
  }
  yerlesen_ = 0;
  QPointer<BolumHaritasi> ben(this);
  for (const auto &j : g_.paketler) {
    const harita_kayitlari::BolumPaketi p = harita_kayitlari::bolumPaketi(j);
    const auto it = yerler_.constFind(p.adres);
    // Covers addresses not asked yet, still pending and not found; none of them counts as placed.
    if (it == yerler_.cend() || !it->nokta) continue;
    const QString &adisyon = p.adisyonNo;
    const QString &kurye = p.kuryeAd;
    const QString id = p.id;
    isaretler.push_back(harita::yaziliNokta(
        *it->nokta, adisyon.isEmpty() ? QStringLiteral("?") : adisyon, g_.renk, 80,
        p.adres + (kurye.isEmpty() ? QString() : QStringLiteral(" · ") + kurye), [ben, id] {
          if (ben && ben->paketSecince_) ben->paketSecince_(id);
        }));
    odak.push_back(*it->nokta);
    ++yerlesen_;
  }
  harita_->katmanlarAyarla({std::make_shared<IsaretKatmani>(std::move(isaretler))});
  // Redrawing for a moved courier keeps the same key; it changes with the counter, the end of the
  // first pass or the visibility.
  harita_->odakAyarla(std::move(odak),
                      g_.gosterilir && hazir_ ? QStringLiteral("ilk:") + QString::number(sayac_) : QString());
  // Must follow the package loop, which has just recounted yerlesen_.
  const QString n = notMetni();
  not_->setText(n);
  not_->setVisible(!n.isEmpty());
  ustOgeleriYerlestir();
}

void BolumHaritasi::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  ustOgeleriYerlestir();
}

void BolumHaritasi::ustOgeleriYerlestir() {
  // The sizes come first because the right and bottom edges are reckoned from them: on a 400 px
  // wide map a 90 px button starts at x = 302.
  ortala_->adjustSize();
  ortala_->move(harita_->width() - ortala_->width() - 8, 8);
  ortala_->raise();
  not_->adjustSize();
  not_->move(8, harita_->height() - not_->height() - 8);
  not_->raise();
}
