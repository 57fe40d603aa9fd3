#include "urunler/urunler_sayfasi.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCompleter>
#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QStaticText>
#include <QStringListModel>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/urun_simgesi.h"
#include "ortak/satis/satis_ortak.h"
#include "platform/tercihler.h"
#include "tema/tema.h"
#include "urunler/urun_duzenleme.h"
#include "urunler/urunler_arka.h"
#include "urunler/urunler_ortak.h"
#include "veri/isletme_profili.h"
#include "veri/urun_islemleri.h"
#include "veri/urunler.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

using namespace urunler_sayfasi::detail;

namespace urunler_sayfasi::detail {

// ---------------------------------------------------------------- layout

struct UrunListesi::Oge {
  int grup = 0, urun = 0;
  qint64 id = 0;
  const Json *kayit = nullptr;
  QString kategori;
  QRect kutu, resim, ad, fiyat, merkez, aciklama, maliyet, ozet, cip;
  QRect duzenle, kaldir, sil;
  QString adMetni, fiyatMetni, aciklamaMetni, ozetMetni;
  std::optional<MaliyetYazisi> maliyetYazisi;
  bool aktif = true;
  bool merkezden = false;
  std::optional<QString> gorsel;  // the photo's path
  bool gorselYok = true;          // no photo at all
};

struct UrunListesi::KayitliOge {
  Oge oge;
  quint64 maliyetSurumu = 0;
};

struct UrunListesi::Grup {
  QRect kutu, baslik;
  QString baslikMetni;
  int adet = 0;
  bool acik = true;
  int sutun = 1;
  double kart = 0;
  QList<Oge> ogeler;
};

namespace {

constexpr int grupIci = 16;
constexpr int grupAlti = 14;

QFont yaziTipi(const QFont &taban, int px, int agirlik = QFont::Normal) {
  QFont f = taban;
  f.setPixelSize(px);
  f.setWeight(QFont::Weight(agirlik));
  return f;
}

QColor maliyetRengi(MaliyetYazisi::Durum r) {
  switch (r) {
    case MaliyetYazisi::Durum::zarar:
      return tema::renk(tema::Rol::hata);
    case MaliyetYazisi::Durum::dusuk:
      return tema::renk(tema::Rol::uyariKoyu);
    default:
      return tema::renk(tema::Rol::basariKoyu);
  }
}

const QString merkezEtiketi = QStringLiteral("🏛 merkez menüsü");
const QString merkezIpucu =
    QStringLiteral("Adı, kategorisi ve fiyatı merkezden değişir; burada satışta / tükendi seçilir");
const QString maliyetIpucu = QStringLiteral("Reçetedeki stok kalemlerinin birim fiyatından");

}  // namespace

UrunListesi::UrunListesi(Eylemler eylemler, QWidget *ust)
    : QWidget(ust), eylemler_(std::move(eylemler)), gruplar_(new QList<Grup>) {
  setObjectName(QStringLiteral("urunListesi"));
  setMouseTracking(true);
  QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
  donme_ = new QTimer(this);
  donme_->setInterval(60);
  connect(donme_, &QTimer::timeout, this, [this] {
    aci_ = (aci_ + 30) % 360;
    update();
  });
  connect(&UrunGorselleri::ortak(), &UrunGorselleri::geldi, this,
          [this](const QString &, bool) { update(); });
  connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this, [this] { update(); });
}

UrunListesi::~UrunListesi() { delete gruplar_; }

void UrunListesi::ayarla(const ListeVerisi &veri) {
  if (veri.surum != veri_.surum || veri.gruplar != veri_.gruplar || veri.maliyet != veri_.maliyet ||
      veri.merkez != veri_.merkez)
    ogeler_.clear();
  veri_ = veri;
  yerlesimGenisligi_ = -1;
  if (veri_.fotografId) {
    if (!donme_->isActive()) donme_->start();
  } else {
    donme_->stop();
  }
  yerlestir(width());
  updateGeometry();
  update();
}

int UrunListesi::heightForWidth(int genislik) const {
  yerlestir(genislik);
  return yukseklik_;
}

QSize UrunListesi::sizeHint() const {
  return {width() > 0 ? width() : 800, heightForWidth(width() > 0 ? width() : 800)};
}

void UrunListesi::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  const int eski = yukseklik_;
  yerlestir(width());
  if (eski != yukseklik_) updateGeometry();
}

// The text sizes the layout measures with, from the widget's font and the
// chosen view.
struct UrunListesi::Olculer {
  bool liste, kucuk;
  QFontMetrics ad, k12, k11, baslik;
  int resimYuksekligi, dugmeYuksekligi, etiketYuksekligi;
  // The widths measured so far, per font (0: the name's, 1: 12 px, 2: 11 px)
  // and text: shaping a text costs more than the rest of a product's layout,
  // and the buttons' and most prices' texts repeat.
  QHash<QString, int> *genislikler;
  int gen(int hangi, const QString &metin) const {
    const QString anahtar = QChar(u'0' + hangi) + metin;
    if (const auto it = genislikler->constFind(anahtar); it != genislikler->constEnd()) return *it;
    const QFontMetrics &fm = hangi == 0 ? ad : hangi == 1 ? k12 : k11;
    return *genislikler->insert(anahtar, fm.horizontalAdvance(metin));
  }
  int dugme(const QString &metin) const { return gen(1, metin) + 16; }
};

void UrunListesi::yerlestir(int genislik) const {
  if (genislik == yerlesimGenisligi_) return;
  yerlesimGenisligi_ = genislik;
  gruplar_->clear();
  yukseklik_ = 0;
  if (!veri_.gruplar || genislik <= 0) return;
  const bool liste = veri_.gorunum == QLatin1String("liste");
  const bool kucuk = veri_.gorunum == QLatin1String("kucuk");
  const QFont taban = font();
  const QFontMetrics ad(yaziTipi(taban, kucuk ? 12 : 14, QFont::DemiBold));
  const QFontMetrics k12(yaziTipi(taban, 12));
  const QFontMetrics k11(yaziTipi(taban, 11));
  const QFontMetrics baslik(yaziTipi(taban, 15, QFont::Bold));
  const int resimYuksekligi = veri_.gorunum == QLatin1String("orta") ? 80 : kucuk ? 48 : 96;
  const int dugmeYuksekligi = k12.height() + 8;
  const int etiketYuksekligi = k12.height() + 4;
  // The widths stay while the fonts do.
  const QString yaziAnahtari = taban.key() + (kucuk ? QStringLiteral("|k") : QStringLiteral("|b"));
  if (yaziAnahtari != genislikAnahtari_ || genislikler_.size() > 20000) {
    genislikAnahtari_ = yaziAnahtari;
    genislikler_.clear();
  }
  const Olculer m{
      liste, kucuk, ad, k12, k11, baslik, resimYuksekligi, dugmeYuksekligi, etiketYuksekligi, &genislikler_};
  int y = 0;
  gruplar_->reserve(veri_.gruplar->size());
  for (int gi = 0; gi < veri_.gruplar->size(); ++gi) gruplar_->append(grupYerlestir(gi, y, genislik, m));
  yukseklik_ = y;
}

// One group from `y` on: its header and, when open, its products as rows or
// as cards; `y` moves below the group.
UrunListesi::Grup UrunListesi::grupYerlestir(int gi, int &y, int genislik, const Olculer &m) const {
  const Json &gj = (*veri_.gruplar)[gi];
  Grup g;
  const QString anahtar = urunler_arka::grupAnahtari(gj);
  g.baslikMetni = detail::grupBasligi(gj);
  const Json &urunler = urunler_arka::grupUrunleri(gj);
  g.adet = int(urunler.size());
  g.acik = !(veri_.kapali && veri_.kapali->contains(anahtar));
  const int ic = genislik - 2 * grupIci;
  int iy = y + grupIci;
  g.baslik = QRect(grupIci, iy, ic, std::max(24, m.baslik.height()));
  iy = g.baslik.bottom() + 1;
  if (g.acik && g.adet > 0) {
    iy += 8;
    g.sutun = m.liste ? 1 : detail::sutunSayisi(ic, hedefGenislik(veri_.gorunum));
    g.kart = m.liste ? ic : detail::kartGenisligi(ic, g.sutun);
    g.ogeler.reserve(g.adet);
    int satirYuksekligi = 0;
    for (int ui = 0; ui < g.adet; ++ui) {
      Oge o = urunOgesi(urunler[size_t(ui)], gi, ui, anahtar);
      if (m.liste) {
        iy += listeSatiriYerlestir(o, iy, ic, m);
      } else {
        const int sutun = ui % g.sutun;
        if (sutun == 0 && ui > 0) {
          iy += satirYuksekligi + 10;
          satirYuksekligi = 0;
        }
        const int x = grupIci + int(std::lround(sutun * (g.kart + 10)));
        kartYerlestir(o, x, iy, int(std::floor(g.kart)), m);
        satirYuksekligi = std::max(satirYuksekligi, o.kutu.height());
      }
      g.ogeler << std::move(o);
    }
    if (!m.liste) iy += satirYuksekligi;
  }
  iy += grupIci;
  g.kutu = QRect(0, y, genislik, iy - y);
  y = iy + grupAlti;
  return g;
}

// A product's texts, read once from its record.
UrunListesi::Oge UrunListesi::urunOgesi(const Json &u, int gi, int ui, const QString &anahtar) const {
  if (const auto it = ogeler_.find(&u); it != ogeler_.end()) {
    if (it->maliyetSurumu != veri_.maliyetSurumu) {
      it->oge.maliyetYazisi = maliyetYazisi(it->oge.id);
      it->maliyetSurumu = veri_.maliyetSurumu;
    }
    Oge o = it->oge;
    o.grup = gi;
    o.urun = ui;
    o.kategori = anahtar;
    return o;
  }
  Oge o;
  o.grup = gi;
  o.urun = ui;
  o.kayit = &u;
  o.kategori = anahtar;
  const urunler_arka::ListeUrunu l = urunler_arka::listeUrunu(u);
  o.id = l.id;
  o.aktif = l.aktif;
  o.adMetni = l.ad;
  o.fiyatMetni = l.fiyat;
  o.aciklamaMetni = l.aciklama;
  o.ozetMetni = l.ozet;
  o.merkezden = l.merkezden;
  o.gorsel = l.gorsel;
  o.gorselYok = l.gorselYok;
  o.maliyetYazisi = maliyetYazisi(o.id);
  ogeler_.insert(&u, {o, veri_.maliyetSurumu});
  return o;
}

std::optional<MaliyetYazisi> UrunListesi::maliyetYazisi(qint64 id) const {
  if (veri_.merkez || !veri_.maliyet) return std::nullopt;
  const auto it = veri_.maliyet->constFind(id);
  if (it == veri_.maliyet->constEnd()) return std::nullopt;
  return urunler_arka::maliyetYazi(&*it);
}

// A product as a row of the list view at `iy`: the picture and the name on
// the left, the buttons, the price, the cost and the headquarters label from
// the right. Gives the row's height.
int UrunListesi::listeSatiriYerlestir(Oge &o, int iy, int ic, const Olculer &m) const {
  const QFontMetrics &ad = m.ad;
  const int dugmeYuksekligi = m.dugmeYuksekligi, etiketYuksekligi = m.etiketYuksekligi;
  const bool merkezden = o.merkezden;
  const bool gorselVar = o.gorsel.has_value();
  const int h = std::max(40, ad.height()) + 12;
  o.kutu = QRect(grupIci, iy, ic, h);
  o.resim = QRect(grupIci, iy + 6, 40, 40);
  int sag = o.kutu.right();
  const int dy = iy + (h - dugmeYuksekligi) / 2;
  sag -= m.dugme(QStringLiteral("Sil"));
  o.sil = QRect(sag + 1, dy, m.dugme(QStringLiteral("Sil")), dugmeYuksekligi);
  if (gorselVar) {
    const int w = m.dugme(QStringLiteral("Fotoğrafı kaldır"));
    sag -= w + 4;
    o.kaldir = QRect(sag + 1, dy, w, dugmeYuksekligi);
  }
  const int dw = m.dugme(QStringLiteral("Düzenle"));
  sag -= dw + 4;
  o.duzenle = QRect(sag + 1, dy, dw, dugmeYuksekligi);
  sag -= 10;
  const int fw = m.gen(0, o.fiyatMetni) + 2;
  sag -= fw;
  o.fiyat = QRect(sag + 1, iy, fw, h);
  sag -= 10;
  if (o.maliyetYazisi) {
    const int mw = m.gen(1, o.maliyetYazisi->metin) + 2;
    sag -= mw;
    o.maliyet = QRect(sag + 1, iy, mw, h);
  }
  if (merkezden) {
    sag -= 10;
    const int tw = m.gen(1, merkezEtiketi) + 10;
    sag -= tw;
    o.merkez = QRect(sag + 1, iy + (h - etiketYuksekligi) / 2, tw, etiketYuksekligi);
  }
  o.ad = QRect(o.resim.right() + 11, iy, std::max(0, sag - o.resim.right() - 11), h);
  return h;
}

// A product as a card `w` wide at (`x`, `iy`): the picture, the price and the
// name, the labels and texts below, then the buttons, wrapped.
void UrunListesi::kartYerlestir(Oge &o, int x, int iy, int w, const Olculer &m) const {
  const QFontMetrics &ad = m.ad, &k12 = m.k12, &k11 = m.k11;
  const bool kucuk = m.kucuk;
  const int resimYuksekligi = m.resimYuksekligi, dugmeYuksekligi = m.dugmeYuksekligi,
            etiketYuksekligi = m.etiketYuksekligi;
  const bool merkezden = o.merkezden;
  const bool gorselVar = o.gorsel.has_value();
  const int iw = w - 20;
  int cy = iy + 10;
  o.resim = QRect(x + 10, cy, iw, resimYuksekligi);
  cy += resimYuksekligi + 6;
  const int fw = std::min(iw / 2, m.gen(0, o.fiyatMetni) + 2);
  o.fiyat = QRect(x + 10 + iw - fw, cy, fw, ad.height());
  o.ad = QRect(x + 10, cy, iw - fw - 4, ad.height());
  cy += ad.height();
  if (merkezden) {
    o.merkez = QRect(x + 10, cy + 2, std::min(iw, m.gen(1, merkezEtiketi) + 10), etiketYuksekligi);
    cy += etiketYuksekligi + 2;
  }
  if (!kucuk && !o.aciklamaMetni.isEmpty()) {
    o.aciklama = QRect(x + 10, cy, iw, k12.height());
    cy += k12.height();
  }
  if (o.maliyetYazisi) {
    o.maliyet = QRect(x + 10, cy, iw, k12.height());
    cy += k12.height();
  }
  if (!kucuk && !o.ozetMetni.isEmpty()) {
    o.ozet = QRect(x + 10, cy, iw, k11.height());
    cy += k11.height();
  }
  if (!o.aktif) {
    o.cip = QRect(x + 10, cy + 4, m.gen(2, QStringLiteral("satışta değil")) + 12, k11.height() + 4);
    cy = o.cip.bottom() + 1;
  }
  cy += 6;
  // The buttons wrap with gaps of 4.
  int bx = x + 10;
  auto koy = [&](QRect &r, const QString &metin) {
    const int bw = std::min(iw, m.dugme(metin));
    if (bx > x + 10 && bx + bw > x + 10 + iw) {
      bx = x + 10;
      cy += dugmeYuksekligi + 4;
    }
    r = QRect(bx, cy, bw, dugmeYuksekligi);
    bx += bw + 4;
  };
  koy(o.duzenle, QStringLiteral("Düzenle"));
  if (gorselVar) koy(o.kaldir, QStringLiteral("Fotoğrafı kaldır"));
  koy(o.sil, QStringLiteral("Sil"));
  cy += dugmeYuksekligi + 10;
  o.kutu = QRect(x, iy, w, cy - iy);
}

// ---------------------------------------------------------------- painting

// A card's text cut to its width and laid out once: the cards of a thousand
// products would otherwise shape and elide every text at every paint.
const UrunListesi::Metin &UrunListesi::metin(const QFont &f, const QString &m, int genislik) const {
  const QString anahtar = f.key() + QLatin1Char('|') + QString::number(genislik) + QLatin1Char('|') + m;
  if (const auto it = metinler_.constFind(anahtar); it != metinler_.constEnd()) return *it;
  if (metinler_.size() > 8000) metinler_.clear();
  const QFontMetricsF fm(f);
  const QString kesik = QFontMetrics(f).elidedText(m, Qt::ElideRight, genislik);
  Metin t;
  t.yazi = QStaticText(kesik);
  t.yazi.setTextFormat(Qt::PlainText);
  t.yazi.setPerformanceHint(QStaticText::AggressiveCaching);
  t.boyut = QSizeF(fm.horizontalAdvance(kesik), fm.height());
  return *metinler_.insert(anahtar, t);
}

// A part of a card that is the same on every card of its size (the frame,
// the photo box, the buttons), drawn once per pixel ratio: a thousand
// antialiased rounded outlines are most of a paint otherwise. The colours
// they use are the neutral roles, the same in every theme.
const QPixmap &UrunListesi::kalip(const QString &ad, QSize boyut,
                                  const std::function<void(QPainter &, QRect)> &ciz) const {
  return kaliplar_.resim(ad, boyut, devicePixelRatioF(), ciz);
}

// The "📷 ekle" badge of a card without a photo, a kept picture like the
// card's other parts: its emoji is a colour bitmap that the font engine
// decodes again each time the text is measured or laid out.
const QPixmap &UrunListesi::ekleRozeti(const QFont &f10) const {
  const QString ekle = QStringLiteral("📷 ekle");
  const QSizeF olcu = metin(f10, ekle, std::numeric_limits<int>::max()).boyut;
  const QSize boyut(int(std::ceil(olcu.width())) + 8, int(std::ceil(olcu.height())) + 2);
  return kalip(QStringLiteral("ekle|") + f10.key(), boyut, [&](QPainter &r, QRect k) {
    r.setPen(Qt::NoPen);
    r.setBrush(tema::renk(tema::Rol::yuzey, 204));
    r.drawRoundedRect(k, 4, 4);
    r.setFont(f10);
    r.setPen(tema::renk(tema::Rol::metinIkincil));
    r.drawText(k, Qt::AlignCenter, ekle);
  });
}

const QPixmap *UrunListesi::resim(const QString &yol, QSize boyut) const {
  const QString anahtar = yol + QLatin1Char('@') + QString::number(boyut.width()) + QLatin1Char('x') +
                          QString::number(boyut.height());
  if (const auto it = resimler_.constFind(anahtar); it != resimler_.constEnd()) return &*it;
  const QByteArray *veri = UrunGorselleri::ortak().veri(yol);
  if (!veri) {
    UrunGorselleri::ortak().iste(yol);
    return nullptr;
  }
  QImage r = QImage::fromData(*veri);
  if (r.isNull()) return nullptr;
  const qreal dpr = devicePixelRatioF();
  // The picture covers the box, cut at the longer side.
  QPixmap p =
      QPixmap::fromImage(r.scaled(boyut * dpr, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
  p.setDevicePixelRatio(dpr);
  return &*resimler_.insert(anahtar, p);
}

void UrunListesi::ogeCiz(QPainter &p, const Oge &o) const {
  const bool liste = veri_.gorunum == QLatin1String("liste");
  const bool kucuk = veri_.gorunum == QLatin1String("kucuk");
  p.save();
  if (!o.aktif) p.setOpacity(0.5);
  const QFont taban = font();
  if (liste) {
    p.setPen(tema::renk(tema::Rol::kenar));
    p.drawLine(o.kutu.bottomLeft(), o.kutu.bottomRight());
  } else {
    p.drawPixmap(o.kutu.topLeft(), kalip(QStringLiteral("kart"), o.kutu.size(), [](QPainter &r, QRect k) {
                   r.setPen(tema::renk(tema::Rol::kenar));
                   r.setBrush(tema::renk(tema::Rol::yuzey));
                   r.drawRoundedRect(QRectF(k).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
                 }));
  }
  // The photo box.
  {
    // Drawn the way QPainter strokes the box's own path: the pen's hairline
    // lies on its edge, half outside, so the picture is one pixel larger.
    const QRect cerceve = o.resim.adjusted(-1, -1, 1, 1);
    p.drawPixmap(cerceve.topLeft(), kalip(QStringLiteral("resim"), cerceve.size(), [](QPainter &r, QRect k) {
                   const QRectF kutu = QRectF(k).adjusted(1, 1, -1, -1);
                   QLinearGradient gecis(kutu.topLeft(), kutu.bottomRight());
                   gecis.setColorAt(0, tema::renk(tema::Rol::uyariZemin));
                   gecis.setColorAt(1, tema::renk(tema::Rol::uyariSaydam));
                   r.setPen(tema::renk(tema::Rol::kenar));
                   r.setBrush(gecis);
                   r.drawRoundedRect(kutu, 8, 8);
                 }));
    p.save();
    if (veri_.fotografId && *veri_.fotografId == o.id) {
      const int r = 8;
      const QRect halka(o.resim.center() - QPoint(r, r), QSize(2 * r, 2 * r));
      p.setPen(QPen(tema::renk(tema::Rol::marka), 2));
      p.setBrush(Qt::NoBrush);
      p.drawArc(halka, -aci_ * 16, 270 * 16);
    } else if (o.gorsel) {
      if (const QPixmap *pm = resim(*o.gorsel, o.resim.size())) {
        QPainterPath yol;
        yol.addRoundedRect(QRectF(o.resim), 8, 8);
        p.setClipPath(yol);
        const QSize s = pm->deviceIndependentSize().toSize();
        p.drawPixmap(o.resim.x() + (o.resim.width() - s.width()) / 2,
                     o.resim.y() + (o.resim.height() - s.height()) / 2, *pm);
      }
    } else {
      const int emoji = liste ? 20 : o.resim.height() / 2;
      p.setFont(yaziTipi(taban, emoji));
      p.setPen(tema::renk(tema::Rol::metin));
      urun_simgesi::ciz(&p, o.resim, urun_simgesi::buyukHarfle(o.adMetni, o.kategori));
      if (!liste) {
        const QPixmap &rozet = ekleRozeti(yaziTipi(taban, 10));
        const QSize s = rozet.deviceIndependentSize().toSize();
        p.drawPixmap(o.resim.right() - 4 - s.width(), o.resim.bottom() - 4 - s.height(), rozet);
      }
    }
    p.restore();
  }
  const QFont adYazisi = yaziTipi(taban, kucuk ? 12 : 14, QFont::DemiBold);
  const QFont fiyatYazisi = yaziTipi(taban, kucuk ? 12 : 14, QFont::Bold);
  const QFont k12 = yaziTipi(taban, 12);
  const QFont k11 = yaziTipi(taban, 11);
  auto yaz = [&p, this](const QRect &r, const QFont &f, const QColor &c, const QString &m, int hiza) {
    const Metin &t = metin(f, m, r.width());
    p.setFont(f);
    p.setPen(c);
    qreal x = r.left();
    if (hiza & Qt::AlignRight)
      x = r.right() + 1 - t.boyut.width();
    else if (hiza & Qt::AlignHCenter)
      x = r.left() + (r.width() - t.boyut.width()) / 2;
    qreal y = r.top();
    if (hiza & Qt::AlignVCenter) y = r.top() + (r.height() - t.boyut.height()) / 2;
    p.drawStaticText(QPointF(x, y), t.yazi);
  };
  if (liste) {
    QString ad = o.adMetni;
    p.setFont(adYazisi);
    p.setPen(tema::renk(tema::Rol::metin));
    const QFontMetrics fm(adYazisi);
    const QString adKesik = fm.elidedText(ad, Qt::ElideRight, o.ad.width());
    p.drawText(o.ad, Qt::AlignLeft | Qt::AlignVCenter, adKesik);
    const int kalan = o.ad.width() - fm.horizontalAdvance(adKesik);
    if (!o.aciklamaMetni.isEmpty() && kalan > 20) {
      QRect r =
          o.ad.adjusted(fm.horizontalAdvance(adKesik) + fm.horizontalAdvance(QStringLiteral("  ")), 0, 0, 0);
      yaz(r, yaziTipi(taban, 14), tema::renk(tema::Rol::metinIkincil), o.aciklamaMetni,
          Qt::AlignLeft | Qt::AlignVCenter);
    }
    yaz(o.fiyat, fiyatYazisi, tema::renk(tema::Rol::metin), o.fiyatMetni, Qt::AlignRight | Qt::AlignVCenter);
  } else {
    yaz(o.ad, adYazisi, tema::renk(tema::Rol::metin), o.adMetni, Qt::AlignLeft | Qt::AlignTop);
    yaz(o.fiyat, fiyatYazisi, tema::renk(tema::Rol::metin), o.fiyatMetni, Qt::AlignRight | Qt::AlignTop);
    if (!o.aciklama.isEmpty())
      yaz(o.aciklama, k12, tema::renk(tema::Rol::metinIkincil), o.aciklamaMetni,
          Qt::AlignLeft | Qt::AlignTop);
    if (!o.ozet.isEmpty())
      yaz(o.ozet, k11, tema::renk(tema::Rol::metinIkincil), o.ozetMetni, Qt::AlignLeft | Qt::AlignTop);
    if (!o.cip.isEmpty()) {
      p.setPen(Qt::NoPen);
      p.setBrush(tema::renk(tema::Rol::zemin));
      p.drawRoundedRect(o.cip, 4, 4);
      yaz(o.cip, k11, tema::renk(tema::Rol::metinIkincil), QStringLiteral("satışta değil"), Qt::AlignCenter);
    }
  }
  if (!o.merkez.isEmpty()) {
    p.setPen(Qt::NoPen);
    p.setBrush(tema::renk(tema::Rol::bilgiZemin));
    p.drawRoundedRect(o.merkez, 4, 4);
    yaz(o.merkez, k12, tema::renk(tema::Rol::bilgiMetin), merkezEtiketi, Qt::AlignCenter);
  }
  if (o.maliyetYazisi && !o.maliyet.isEmpty()) {
    QFont f = k12;
    f.setBold(o.maliyetYazisi->kalin);
    yaz(o.maliyet, f, maliyetRengi(o.maliyetYazisi->durum), o.maliyetYazisi->metin,
        (liste ? Qt::AlignVCenter : Qt::AlignTop) | Qt::AlignLeft);
  }
  auto dugme = [&](const QRect &r, const QString &m, bool tehlike) {
    if (r.isEmpty()) return;
    const QString anahtar = QStringLiteral("dugme|") + (tehlike ? QLatin1Char('!') : QLatin1Char('-')) +
                            k12.key() + QLatin1Char('|') + m;
    p.drawPixmap(r.topLeft(), kalip(anahtar, r.size(), [&](QPainter &c, QRect k) {
                   c.setPen(tehlike ? tema::renk(tema::Rol::hata, 128) : tema::renk(tema::Rol::kenarKoyu));
                   c.setBrush(tema::renk(tema::Rol::yuzey));
                   c.drawRoundedRect(QRectF(k).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
                   c.setFont(k12);
                   c.setPen(tehlike ? tema::renk(tema::Rol::hata) : tema::renk(tema::Rol::metinKoyu));
                   c.drawText(k, Qt::AlignCenter, QFontMetrics(k12).elidedText(m, Qt::ElideRight, k.width()));
                 }));
  };
  dugme(o.duzenle, QStringLiteral("Düzenle"), false);
  dugme(o.kaldir, QStringLiteral("Fotoğrafı kaldır"), false);
  dugme(o.sil, QStringLiteral("Sil"), true);
  p.restore();
}

void UrunListesi::paintEvent(QPaintEvent *olay) {
  yerlestir(width());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect alan = olay->rect();
  const QFont taban = font();
  const QFont baslik = yaziTipi(taban, 15, QFont::Bold);
  const QFont kucukYazi = yaziTipi(taban, 12);
  for (const Grup &g : *gruplar_) {
    if (!g.kutu.intersects(alan)) continue;
    // The group card: surface, rounded, a hairline for the shadow.
    p.setPen(tema::renk(tema::Rol::kenar));
    p.setBrush(tema::renk(tema::Rol::yuzey));
    p.drawRoundedRect(QRectF(g.kutu).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.setFont(baslik);
    p.setPen(tema::renk(tema::Rol::metin));
    const QString ok = g.acik ? QStringLiteral("▾ ") : QStringLiteral("▸ ");
    const QFontMetrics fm(baslik);
    p.drawText(g.baslik, Qt::AlignLeft | Qt::AlignVCenter, ok + g.baslikMetni);
    const int x = g.baslik.x() + fm.horizontalAdvance(ok + g.baslikMetni);
    p.setFont(kucukYazi);
    p.setPen(tema::renk(tema::Rol::metinIkincil));
    p.drawText(QRect(x, g.baslik.y(), g.baslik.width() - (x - g.baslik.x()), g.baslik.height()),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("  (%1)").arg(g.adet));
    for (const Oge &o : g.ogeler)
      if (o.kutu.intersects(alan)) ogeCiz(p, o);
  }
}

// ---------------------------------------------------------------- pointer

void UrunListesi::mouseReleaseEvent(QMouseEvent *olay) {
  if (olay->button() != Qt::LeftButton) return;
  const QPoint n = olay->position().toPoint();
  for (int gi = 0; gi < gruplar_->size(); ++gi) {
    const Grup &g = (*gruplar_)[gi];
    if (!g.kutu.contains(n)) continue;
    if (g.baslik.contains(n)) {
      if (eylemler_.grupDegistir) eylemler_.grupDegistir(gi);
      return;
    }
    for (const Oge &o : g.ogeler) {
      if (!o.kutu.contains(n)) continue;
      std::optional<Bolge> b;
      if (o.resim.contains(n))
        b = Bolge::resim;
      else if (o.duzenle.contains(n))
        b = Bolge::duzenle;
      else if (o.kaldir.contains(n))
        b = Bolge::kaldir;
      else if (o.sil.contains(n))
        b = Bolge::sil;
      else if (o.ad.contains(n))
        b = Bolge::ad;
      if (b && eylemler_.dokun) eylemler_.dokun(o.grup, o.urun, *b);
      return;
    }
  }
}

void UrunListesi::mouseMoveEvent(QMouseEvent *olay) {
  const QPoint n = olay->position().toPoint();
  bool el = false;
  for (const Grup &g : *gruplar_) {
    if (!g.kutu.contains(n)) continue;
    if (g.baslik.contains(n)) el = true;
    for (const Oge &o : g.ogeler)
      if (o.kutu.contains(n) && (o.resim.contains(n) || o.ad.contains(n) || o.duzenle.contains(n) ||
                                 o.kaldir.contains(n) || o.sil.contains(n)))
        el = true;
  }
  setCursor(el ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QString UrunListesi::ipucu(const QPoint &n) const {
  for (const Grup &g : *gruplar_)
    for (const Oge &o : g.ogeler) {
      if (!o.kutu.contains(n)) continue;
      if (o.resim.contains(n))
        return o.gorselYok ? QStringLiteral("Fotoğraf ekle") : QStringLiteral("Fotoğrafı değiştir");
      if (o.merkez.contains(n)) return merkezIpucu;
      if (o.maliyet.contains(n)) return maliyetIpucu;
    }
  return {};
}

bool UrunListesi::event(QEvent *olay) {
  if (olay->type() == QEvent::ToolTip) {
    auto *h = static_cast<QHelpEvent *>(olay);
    const QString m = ipucu(h->pos());
    if (m.isEmpty()) {
      QToolTip::hideText();
      olay->ignore();
    } else {
      QToolTip::showText(h->globalPos(), m, this);
    }
    return true;
  }
  return QWidget::event(olay);
}

// ---------------------------------------------------------------- tests

QRect UrunListesi::bolge(qint64 id, Bolge b) const {
  yerlestir(width());
  for (const Grup &g : *gruplar_)
    for (const Oge &o : g.ogeler) {
      if (o.id != id) continue;
      switch (b) {
        case Bolge::resim:
          return o.resim;
        case Bolge::ad:
          return o.ad;
        case Bolge::duzenle:
          return o.duzenle;
        case Bolge::kaldir:
          return o.kaldir;
        case Bolge::sil:
          return o.sil;
      }
    }
  return {};
}

QRect UrunListesi::grupBasligi(int grup) const {
  yerlestir(width());
  return grup >= 0 && grup < gruplar_->size() ? (*gruplar_)[grup].baslik : QRect();
}

int UrunListesi::sutunSayisi(int grup) const {
  yerlestir(width());
  return grup >= 0 && grup < gruplar_->size() ? (*gruplar_)[grup].sutun : 0;
}

double UrunListesi::kartGenisligi(int grup) const {
  yerlestir(width());
  return grup >= 0 && grup < gruplar_->size() ? (*gruplar_)[grup].kart : 0;
}

QStringList UrunListesi::metinler(qint64 id) const {
  yerlestir(width());
  for (const Grup &g : *gruplar_)
    for (const Oge &o : g.ogeler) {
      if (o.id != id) continue;
      QStringList l{o.adMetni, o.fiyatMetni};
      if (!o.aciklama.isEmpty() || (veri_.gorunum == QLatin1String("liste") && !o.aciklamaMetni.isEmpty()))
        l << o.aciklamaMetni;
      if (o.maliyetYazisi) l << o.maliyetYazisi->metin;
      if (!o.ozet.isEmpty()) l << o.ozetMetni;
      if (!o.merkez.isEmpty()) l << merkezEtiketi;
      if (!o.cip.isEmpty()) l << QStringLiteral("satışta değil");
      if (o.gorselYok && veri_.gorunum != QLatin1String("liste")) l << QStringLiteral("📷 ekle");
      return l;
    }
  return {};
}

qreal UrunListesi::opaklik(qint64 id) const {
  yerlestir(width());
  for (const Grup &g : *gruplar_)
    for (const Oge &o : g.ogeler)
      if (o.id == id) return o.aktif ? 1.0 : 0.5;
  return 0;
}

}  // namespace urunler_sayfasi::detail

// ---------------------------------------------------------------- page

namespace {

UrunlerSayfasi::DosyaSecici &urunDosyaSecici() {
  static UrunlerSayfasi::DosyaSecici s = [](QWidget *ust) -> QCoro::Task<std::optional<QByteArray>> {
    auto *d = new QFileDialog(ust, QString(), QString(),
                              QStringLiteral("Fotoğraf (*.jpg *.jpeg *.png *.webp *.gif)"));
    d->setObjectName(QStringLiteral("fotografSec"));
    d->setFileMode(QFileDialog::ExistingFile);
    QString yol;
    QObject::connect(d, &QFileDialog::fileSelected, d, [&yol](const QString &y) { yol = y; });
    const int sonuc = co_await bilesenler::diyalogBekle(d);
    if (sonuc != QDialog::Accepted || yol.isEmpty()) co_return std::nullopt;
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Fotoğraf okunamadı.");
    co_return f.readAll();
  };
  return s;
}

const QStringList gorunumSirasi = {QStringLiteral("buyuk"), QStringLiteral("orta"), QStringLiteral("kucuk"),
                                   QStringLiteral("liste")};

}  // namespace

void UrunlerSayfasi::dosyaSeciciAyarla(DosyaSecici secici) { urunDosyaSecici() = std::move(secici); }

UrunlerSayfasi::UrunlerSayfasi(QString kod, bool merkez, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), merkez_(merkez) {
  setObjectName(QStringLiteral("urunlerSayfasi"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  kaydirma->setObjectName(QStringLiteral("urunlerKaydirma"));
  dis->addWidget(kaydirma);
  auto *icerik = new QWidget(kaydirma);
  kaydirma->setWidget(icerik);
  auto *y = new QVBoxLayout(icerik);
  y->setContentsMargins(16, 16, 16, 16);
  y->setSpacing(0);

  // Header row.
  auto *bas = new QHBoxLayout;
  baslik_ = new QLabel(merkez_ ? QStringLiteral("Merkez menüsü") : QStringLiteral("Ürünler"), icerik);
  baslik_->setObjectName(QStringLiteral("urunlerBasligi"));
  ogeler::rol(baslik_, ogeler::Rol::metin, QStringLiteral("font-size:24px;font-weight:800;"));
  bas->addWidget(baslik_, 1);
  ornek_ = new QPushButton(QStringLiteral("Örnek döner menüsünü ekle"), icerik);
  ornek_->setObjectName(QStringLiteral("ornekMenu"));
  ogeler::rol(ornek_, ogeler::Rol::cizgili);
  ornek_->hide();
  connect(ornek_, &QPushButton::clicked, this, [this] { bilesenler::arkada(ornekEkle(), this); });
  bas->addWidget(ornek_);
  bas->addSpacing(8);
  auto *grup = new QButtonGroup(this);
  grup->setExclusive(true);
  const QList<QPair<QString, QString>> gorunumler = {{QStringLiteral("◼"), QStringLiteral("Büyük")},
                                                     {QStringLiteral("▦"), QStringLiteral("Orta")},
                                                     {QStringLiteral("⠿"), QStringLiteral("Küçük")},
                                                     {QStringLiteral("☰"), QStringLiteral("Liste")}};
  for (int i = 0; i < 4; ++i) {
    auto *b = new QToolButton(icerik);
    b->setObjectName(QStringLiteral("gorunum_") + gorunumSirasi[i]);
    b->setText(gorunumler[i].first);
    b->setToolTip(gorunumler[i].second);
    b->setCheckable(true);
    ogeler::rol(b, ogeler::Rol::sessiz, QStringLiteral("font-size:16px;padding:2px 8px;"));
    grup->addButton(b);
    gorunumler_ << b;
    bas->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, v = gorunumSirasi[i]] { gorunumSec(v); });
  }
  y->addLayout(bas);
  y->addSpacing(12);

  // The add form.
  auto *kart = new Kart(Kart::Ayar{QStringLiteral("Ürün ekle"), nullptr, QMargins(), 16, 0}, icerik);
  auto *form = new QWidget(kart);
  auto *satir = new QHBoxLayout(form);
  satir->setContentsMargins(0, 0, 0, 0);
  satir->setSpacing(8);
  auto alanYap = [form](const QString &etiket, int genislik, const QString &ad) {
    auto *a = new QLineEdit(form);
    a->setObjectName(ad);
    a->setPlaceholderText(etiket);
    a->setToolTip(etiket);
    a->setFixedWidth(genislik);
    ogeler::rol(a, ogeler::Rol::koyuCerceveliAlan,
                QStringLiteral("QLineEdit{border-radius:4px;padding:4px 6px;}"));
    return a;
  };
  kategori_ = alanYap(
      QStringLiteral("Kategori (ör. %1)").arg(satis_ortak::ornek(std::nullopt, QStringLiteral("kategori"))),
      200, QStringLiteral("kategori"));
  oneriModeli_ = new QStringListModel(this);
  oneriler_ = new QCompleter(oneriModeli_, this);
  oneriler_->setCaseSensitivity(Qt::CaseInsensitive);
  oneriler_->setFilterMode(Qt::MatchContains);
  oneriler_->setCompletionMode(QCompleter::PopupCompletion);
  kategori_->setCompleter(oneriler_);
  ad_ = alanYap(QStringLiteral("Ürün adı"), 220, QStringLiteral("ad"));
  fiyat_ = alanYap(QStringLiteral("Fiyat (TL)"), 120, QStringLiteral("fiyat"));
  satista_ = new QCheckBox(QStringLiteral("Satışta"), form);
  satista_->setObjectName(QStringLiteral("satista"));
  satista_->setChecked(true);
  ekle_ = new QPushButton(QStringLiteral("Ekle"), form);
  ekle_->setObjectName(QStringLiteral("ekle"));
  ogeler::rol(ekle_, ogeler::Rol::birincil);
  connect(ad_, &QLineEdit::textChanged, this, [this] { ciz(); });
  connect(ad_, &QLineEdit::returnPressed, ekle_, &QPushButton::click);
  connect(fiyat_, &QLineEdit::returnPressed, ekle_, &QPushButton::click);
  connect(ekle_, &QPushButton::clicked, this, [this] { bilesenler::arkada(ekle(), this); });
  satir->addWidget(kategori_);
  satir->addWidget(ad_);
  satir->addWidget(fiyat_);
  satir->addWidget(satista_);
  satir->addWidget(ekle_);
  satir->addStretch(1);
  kart->ekle(form);
  hataEtiketi_ = new QLabel(kart);
  hataEtiketi_->setObjectName(QStringLiteral("urunHatasi"));
  hataEtiketi_->setTextFormat(Qt::PlainText);
  hataEtiketi_->setWordWrap(true);
  ogeler::rol(hataEtiketi_, ogeler::Rol::hata);
  hataEtiketi_->hide();
  kart->ekle(hataEtiketi_);
  y->addWidget(kart);
  y->addSpacing(14);

  // A failed read is said under the add form; the list keeps its state.
  durum_ = new OkumaDurumu(nullptr, icerik);
  durum_->kenarlariAyarla(0, 0, 0, 0);
  y->addWidget(durum_);
  liste_ =
      new UrunListesi(UrunListesi::Eylemler{[this](int g) { grupDegistir(g); },
                                            [this](int g, int u, UrunListesi::Bolge b) { dokun(g, u, b); }},
                      icerik);
  y->addWidget(liste_);
  y->addStretch(1);

  ciz();
  // Opening: the profile, the stored view and the products, each on its own.
  QPointer<UrunlerSayfasi> ben(this);
  bilesenler::arkada(
      [](QPointer<UrunlerSayfasi> ben, QString kod) -> QCoro::Task<> {
        const auto p = co_await isletme_profili::profilMetni(kod);
        if (!ben) co_return;
        ben->profil_ = p;
        ben->kategori_->setPlaceholderText(
            QStringLiteral("Kategori (ör. %1)").arg(satis_ortak::ornek(p, QStringLiteral("kategori"))));
        ben->kategori_->setToolTip(ben->kategori_->placeholderText());
        ben->ciz();
      }(ben, kod_),
      this);
  const QString kayitli = Tercihler::ortak().metin(QStringLiteral("urunlerBoyut"));
  // Another stored value is no view of this page: it stays on "buyuk".
  if (gecerliGorunum(kayitli)) gorunum_ = kayitli;
  ciz();
  bilesenler::arkada(oku(), this);
}

UrunlerSayfasi::~UrunlerSayfasi() = default;

QToolButton *UrunlerSayfasi::gorunumDugmesi(const QString &gorunum) const {
  const auto i = gorunumSirasi.indexOf(gorunum);
  return i < 0 ? nullptr : gorunumler_.value(i);
}

void UrunlerSayfasi::ciz() {
  const int adet = gruplar_ ? urunler_arka::urunSayisi(*gruplar_) : 0;
  ornek_->setVisible(ornekSunulur(gruplar_.has_value(), adet, profil_));
  ornek_->setEnabled(!mesgul_);
  for (int i = 0; i < gorunumler_.size(); ++i) gorunumler_[i]->setChecked(gorunumSirasi[i] == gorunum_);
  ekle_->setEnabled(!mesgul_ && !ad_->text().trimmed().isEmpty());
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  if (gruplar_ && !gruplar_->isEmpty())
    durum_->icerikGoster();
  else if (gruplar_)
    durum_->bos(QStringLiteral("Henüz ürün yok."));
  else
    durum_->yukleniyor();
  if (gruplar_ && oneriSurumu_ != veriSurumu_) {
    oneriSurumu_ = veriSurumu_;
    oneriModeli_->setStringList(kategoriler(*gruplar_));
  }
  ListeVerisi v;
  v.surum = veriSurumu_;
  v.maliyetSurumu = maliyetSurumu_;
  v.gruplar = gruplar_ ? &*gruplar_ : nullptr;
  v.maliyet = &maliyet_;
  v.kapali = &kapali_;
  v.gorunum = gorunum_;
  v.merkez = merkez_;
  v.fotografId = fotografId_;
  liste_->ayarla(v);
}

void UrunlerSayfasi::gorunumSec(const QString &gorunum) {
  if (!gecerliGorunum(gorunum)) return;
  gorunum_ = gorunum;
  ciz();
  Tercihler::ortak().yaz(QStringLiteral("urunlerBoyut"), json::ss(gorunum));
}

void UrunlerSayfasi::grupDegistir(int grup) {
  if (!gruplar_ || grup < 0 || grup >= gruplar_->size()) return;
  const QString k = urunler_arka::grupAnahtari((*gruplar_)[grup]);
  if (kapali_.contains(k))
    kapali_.remove(k);
  else
    kapali_.insert(k);
  ciz();
}

namespace {

// The costs' rows; none when the read fails (costs are an extra: a failed read
// shows no cost texts and no message).
QCoro::Task<Json> maliyetOku(QString kod) {
  Json satirlar = Json::array();
  try {
    satirlar = co_await urunler_sayfasi::islem::maliyetler(kod);
  } catch (...) {
    // no cost texts then, and no message: the costs are an extra of the page
  }
  co_return satirlar;
}

}  // namespace

QCoro::Task<> UrunlerSayfasi::oku() {
  QPointer<UrunlerSayfasi> ben(this);
  const QString kod = kod_;
  // The costs are asked for beside the catalogue, one round trip instead of
  // two; they are taken only once the catalogue is read.
  std::optional<QCoro::Task<Json>> maliyetler;
  if (!merkez_ && isletme_ekleri::bolumAcik(QStringLiteral("stok"))) maliyetler.emplace(maliyetOku(kod));
  try {
    Json cevap = co_await urunler::katalog(kod);
    if (!ben) co_return;
    gruplar_ = gruplariOku(std::move(cevap));
    ++veriSurumu_;
  } catch (...) {
    // The groups stay as they were; the failure shows under the add form
    // (a page closed meanwhile shows nothing).
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    ciz();
    co_return;
  }
  // Costs that came with the catalogue are laid out with it, once.
  if (!maliyetler || !maliyetler->isReady()) ciz();
  if (!maliyetler) co_return;
  Json satirlar = co_await *maliyetler;
  if (!ben) co_return;
  QHash<qint64, Json> yeni;
  if (satirlar.is_array())
    for (Json &s : satirlar)
      if (const auto id = urunler_arka::maliyetUrunu(s)) yeni.insert(*id, std::move(s));
  maliyet_ = std::move(yeni);
  ++maliyetSurumu_;
  ciz();
}

QCoro::Task<> UrunlerSayfasi::ekle() {
  QPointer<UrunlerSayfasi> ben(this);
  if (mesgul_) co_return;
  const auto fiyat = fiyatOku(fiyat_->text());
  if (!fiyat) {
    hata_ = QStringLiteral("Fiyat sayı olmalı.");
    ciz();
    co_return;
  }
  const QString ad = ad_->text().trimmed();
  if (ad.isEmpty()) co_return;
  mesgul_ = true;
  hata_.clear();
  ciz();
  try {
    co_await urunler_sayfasi::islem::urunKaydet(kod_, nullptr, kategori_->text().trimmed(), ad, *fiyat,
                                                QString(), satista_->isChecked());
    if (!ben) co_return;
    ad_->clear();
    fiyat_->clear();
    co_await oku();
    if (!ben) co_return;
    if (!merkez_) co_await isletme_ekleri::bolumleriYenile(kod_);
  } catch (...) {
    if (ben) hata_ = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}

QCoro::Task<> UrunlerSayfasi::sil(Json urun) {
  QPointer<UrunlerSayfasi> ben(this);
  const QString soru = QStringLiteral("\"%1\" silinsin mi?").arg(urunler_arka::listeUrunu(urun).ad);
  if (!co_await bilesenler::onayIste(this, soru, QStringLiteral("Sil"), true)) co_return;
  if (!ben) co_return;
  try {
    co_await urunler_sayfasi::islem::urunSil(kod_, urunler_arka::urunKimligi(urun));
  } catch (...) {
    if (ben) bilesenler::bildir(this, paketler::hataMetni(std::current_exception()), true);
    co_return;
  }
  if (ben) co_await oku();
}

QCoro::Task<> UrunlerSayfasi::duzenle(Json urun, QString kategori) {
  QPointer<UrunlerSayfasi> ben(this);
  DuzenlemeGirdisi g;
  g.kod = kod_;
  g.urun = std::move(urun);
  g.kategori = std::move(kategori);
  g.kategoriler = gruplar_ ? kategoriler(*gruplar_) : QStringList();
  g.profil = profil_;
  g.istasyonlar = gruplar_ ? urunler_arka::istasyonlar(*gruplar_) : QStringList();
  const bool kaydedildi = co_await urunuDuzenle(this, std::move(g));
  if (ben && kaydedildi) co_await oku();
}

void UrunlerSayfasi::dokun(int grup, int urun, UrunListesi::Bolge b) {
  if (!gruplar_ || grup < 0 || grup >= gruplar_->size()) return;
  const Json &l = urunler_arka::grupUrunleri((*gruplar_)[grup]);
  if (urun < 0 || size_t(urun) >= l.size()) return;
  const Json kayit = l[size_t(urun)];
  const QString kategori = urunler_arka::grupAnahtari((*gruplar_)[grup]);
  switch (b) {
    case UrunListesi::Bolge::resim:
      // While a photo operation runs, every photo box ignores taps.
      if (!fotografId_) bilesenler::arkada(fotograf(kayit), this);
      break;
    case UrunListesi::Bolge::ad:
    case UrunListesi::Bolge::duzenle:
      bilesenler::arkada(duzenle(kayit, kategori), this);
      break;
    case UrunListesi::Bolge::kaldir:
      bilesenler::arkada(fotograf(kayit, true), this);
      break;
    case UrunListesi::Bolge::sil:
      bilesenler::arkada(sil(kayit), this);
      break;
  }
}

QCoro::Task<> UrunlerSayfasi::fotograf(Json urun, bool kaldir) {
  QPointer<UrunlerSayfasi> ben(this);
  const qint64 id = urunler_arka::listeUrunu(urun).id;
  fotografId_ = id;
  ciz();
  try {
    if (kaldir)
      co_await fotografKaldir(urun);
    else
      co_await fotografDegistir(urun);
  } catch (...) {
    if (ben) {
      QString m = paketler::hataMetni(std::current_exception());
      bilesenler::bildir(this, etiketiKes(m, QStringLiteral("URUN:")), true);
    }
  }
  if (!ben) co_return;
  fotografId_.reset();
  ciz();
}

QCoro::Task<> UrunlerSayfasi::fotografDegistir(Json urun) {
  QPointer<UrunlerSayfasi> ben(this);
  const urunler_arka::ListeUrunu u = urunler_arka::listeUrunu(urun);
  const qint64 id = u.id;
  const auto dosya = co_await urunDosyaSecici()(this);
  if (!ben || !dosya) co_return;
  // Decoding and encoding off the user-interface thread; the worker's
  // failure comes back as it was thrown.
  auto soz = std::make_shared<QPromise<QByteArray>>();
  QFuture<QByteArray> gelecek = soz->future();
  soz->start();
  QThreadPool::globalInstance()->start([soz, d = *dosya] {
    try {
      soz->addResult(fotografHazirla(d));
    } catch (...) {
      soz->setException(std::current_exception());
    }
    soz->finish();
  });
  const QByteArray veri = co_await gelecek;
  if (!ben) co_return;
  const QString yol = fotografYolu(kod_, id, QDateTime::currentMSecsSinceEpoch());
  co_await urunler_arka::fotografKoy(kod_, id, yol, veri, u.gorsel);
  if (ben) co_await oku();
}

QCoro::Task<> UrunlerSayfasi::fotografKaldir(Json urun) {
  QPointer<UrunlerSayfasi> ben(this);
  const urunler_arka::ListeUrunu u = urunler_arka::listeUrunu(urun);
  co_await urunler_arka::fotografKaldir(kod_, u.id, u.gorsel);
  if (ben) co_await oku();
}

QCoro::Task<> UrunlerSayfasi::ornekEkle() {
  QPointer<UrunlerSayfasi> ben(this);
  if (!co_await bilesenler::onayIste(
          this,
          QStringLiteral(
              "Örnek döner menüsü (19 ürün) eklensin mi? Sonra düzenleyebilir ya da silebilirsiniz."),
          QStringLiteral("Ekle")))
    co_return;
  if (!ben) co_return;
  mesgul_ = true;
  ciz();
  try {
    co_await urunler_sayfasi::islem::iceAktar(kod_, ornekMenu(), QStringLiteral("örnek döner menüsü"));
    if (ben) co_await oku();
  } catch (...) {
    if (ben) hata_ = etiketiKes(paketler::hataMetni(std::current_exception()), QStringLiteral("AKTAR:"));
  }
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}
