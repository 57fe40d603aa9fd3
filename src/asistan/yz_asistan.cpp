#include "asistan/yz_asistan.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoro/QCoroFuture>
#include <QEasingCurve>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFuture>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPromise>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStyleOptionToolButton>
#include <QTextLayout>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <atomic>

#include "asistan/asistan_arka.h"
#include "asistan/isletme_yz_ortak.h"
#include "asistan/isletme_yz_site.h"
#include "asistan/yz_gunluk.h"
#include "asistan/yz_istekler.h"
#include "asistan/yz_kontrol.h"
#include "asistan/yz_oneriler.h"
#include "asistan/yz_otomatik.h"
#include "asistan/yz_paneller.h"
#include "asistan/yz_saglayici.h"
#include "ortak/ayar_parcalari/baglantilar.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ses/ses_mikrofon.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace yz_sohbet {

Json mesajlarJson(const QList<YzMesaj> &mesajlar) {
  Json l = Json::array();
  for (const YzMesaj &m : mesajlar)
    l.push_back(json::nesne("rol", json::ss(m.rol), "metin", json::ss(m.metin)));
  return l;
}

QString imza(const QList<YzMesaj> &mesajlar) { return QString::fromUtf8(json::yaz(mesajlarJson(mesajlar))); }

void yanitiAl(Durum &d, const Json &y) {
  d.mesgul = false;
  const asistan_arka::SoruYaniti r = asistan_arka::soruYaniti(y);
  d.mesajlar.append(YzMesaj{QStringLiteral("asistan"), r.metin, r.gonderilen});
  if (r.oneriVar) ++d.oneriSayaci;
  for (const QString &k : r.paneller)
    if (!d.paneller.contains(k)) d.paneller << k;
  if (std::optional<Json> yeni = asistan_arka::yanittakiDurum(d.asistanDurumu, y))
    d.asistanDurumu = std::move(yeni);
}

QString soruMetni(const QString &yazilan, const QList<Json> &ekler) {
  QString soru = yazilan.trimmed();
  if (soru.isEmpty()) {
    if (ekler.isEmpty()) return {};
    soru = QStringLiteral("Bu eki inceler misin?");
  }
  if (!ekler.isEmpty()) {
    QStringList isaretler;
    for (const Json &e : ekler)
      isaretler << QStringLiteral("[ek: ") + asistan_arka::ekOzeti(e).ad + QLatin1Char(']');
    soru += QLatin1Char('\n') + isaretler.join(QLatin1Char(' '));
  }
  return soru;
}

Json gidenEk(const Json &ek) { return asistan_arka::gidenEk(ek); }

namespace {
constexpr qint64 kResim = 5242880, kPdf = 10485760, kMetin = 204800;
}

std::atomic<int> arkadaOkunanlar{0};
int _arkadaOkunan() { return arkadaOkunanlar.load(); }

EkSonucu ekleriOku(const QStringList &yollar, QList<Json> mevcut) {
  return ekleriEkle(std::move(mevcut), ekDosyalariOku(yollar));
}

EkSonucu ekleriEkle(QList<Json> mevcut, EkSonucu okunan) {
  QStringList notlar;
  if (!okunan.not_.isEmpty()) notlar << okunan.not_;
  // Moved, not copied: a file's data is some megabytes of text.
  mevcut.append(std::move(okunan.ekler));
  if (mevcut.size() > 5) {
    notlar << QStringLiteral("En çok 5 ek gönderilir.");
    mevcut = mevcut.mid(0, 5);
  }
  return EkSonucu{mevcut, notlar.join(QLatin1Char(' '))};
}

EkSonucu ekDosyalariOku(const QStringList &yollar) {
  static const QStringList resimler = {"jpg", "jpeg", "png", "gif", "webp"};
  static const QStringList metinler = {"csv", "txt", "json", "md", "tsv"};
  QStringList notlar;
  QList<Json> yeni;
  for (const QString &yol : yollar) {
    // The file's own name: a path of any system never travels.
    QString ad = QFileInfo(yol).fileName();
    if (ad.isEmpty()) ad = QStringLiteral("dosya");
    const int nokta = ad.lastIndexOf(QLatin1Char('.'));
    // A name without a dot matches no kind.
    const QString uzanti = nokta >= 0 ? ad.mid(nokta + 1).toLower() : QString();
    const bool resim = resimler.contains(uzanti), pdf = uzanti == QLatin1String("pdf"),
               metin = metinler.contains(uzanti);
    if (!resim && !pdf && !metin) {
      notlar << ad + QStringLiteral(
                         ": bu dosya türü okunamıyor (resim, PDF, CSV, TXT, JSON yükleyin; Excel'i CSV "
                         "olarak kaydedin).");
      continue;
    }
    QFileInfo bilgi(yol);
    QFile f(yol);
    if (!bilgi.exists() || !bilgi.isFile()) {
      notlar << ad + QStringLiteral(": okunamadı.");
      continue;
    }
    const qint64 boy = bilgi.size();
    const qint64 sinir = resim ? kResim : (pdf ? kPdf : kMetin);
    if (boy > sinir) {
      if (resim)
        notlar << ad + QStringLiteral(": resim en çok 5 MB olabilir.");
      else if (pdf)
        notlar << ad + QStringLiteral(": PDF en çok 10 MB olabilir.");
      else
        notlar << ad + QStringLiteral(
                           ": büyük tablo dosyası; Ayarlar › Başka sistemden aktar'ı kullanın (asistana "
                           "en çok 200 KB).");
      continue;
    }
    if (!f.open(QIODevice::ReadOnly)) {
      notlar << ad + QStringLiteral(": okunamadı.");
      continue;
    }
    const QByteArray bayt = f.readAll();
    if (f.error() != QFileDevice::NoError || bayt.size() != boy) {
      notlar << ad + QStringLiteral(": okunamadı.");
      continue;
    }
    Json e = Json::object();
    if (metin) {
      QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      const QString yazi = cozucu.decode(bayt);
      if (cozucu.hasError()) {
        notlar << ad + QStringLiteral(": okunamadı.");
        continue;
      }
      e["tur"] = "metin";
      e["ad"] = json::ss(ad);
      e["veri"] = json::ss(yazi);
    } else if (resim) {
      e["tur"] = "resim";
      e["ad"] = json::ss(ad);
      e["medya"] = json::ss(QStringLiteral("image/") +
                            (uzanti == QLatin1String("jpg") ? QStringLiteral("jpeg") : uzanti));
      e["veri"] = bayt.toBase64().toStdString();
    } else {
      e["tur"] = "pdf";
      e["ad"] = json::ss(ad);
      e["veri"] = bayt.toBase64().toStdString();
    }
    yeni << e;
  }
  return EkSonucu{yeni, notlar.join(QLatin1Char(' '))};
}

QString usd(double tutar) {
  if (!(tutar > 0)) return QStringLiteral("0,00");
  return para::virgullu(tutar);
}

QString bakiyeSatiri(const Json &durum) {
  const asistan_arka::Bakiye b = asistan_arka::bakiye(durum);
  const double sinir = b.sinir, maliyet = b.maliyet;
  return QStringLiteral("Yapay zekâ bakiyesi: ") + usd(sinir - maliyet) +
         QStringLiteral(" $ kaldı · toplam harcama ") + usd(maliyet) + QStringLiteral(" $");
}

}  // namespace yz_sohbet

namespace {

YzAsistanSayfasi::DosyaSecici &_secici() {
  static YzAsistanSayfasi::DosyaSecici s = [](QWidget *ust) {
    return QFileDialog::getOpenFileNames(ust, QString(), QString(),
                                         QStringLiteral("Resim, PDF, tablo / metin (*.jpg *.jpeg *.png *.gif "
                                                        "*.webp *.pdf *.csv *.txt *.json *.md *.tsv)"));
  };
  return s;
}

// A column whose height at a width is worked out once until something in it
// changes. Qt's box layout keeps one width and asks its items' minimum height
// at each new width without a cache: the layouts above the chat try a few
// widths each time a message is added, and every try went down through every
// card. The card area, when nothing in it changed, answers from here.
class _OnbellekliSutun : public QVBoxLayout {
 public:
  using QVBoxLayout::QVBoxLayout;
  int heightForWidth(int genislik) const override {
    // Qt's minimum asks this again while it is being worked out.
    return hesapta_ ? QVBoxLayout::heightForWidth(genislik) : boy(genislik).first;
  }
  int minimumHeightForWidth(int genislik) const override { return boy(genislik).second; }
  void invalidate() override {
    boylar_.clear();
    QVBoxLayout::invalidate();
  }

 private:
  std::pair<int, int> boy(int genislik) const {
    if (const auto i = boylar_.constFind(genislik); i != boylar_.cend()) return *i;
    hesapta_ = true;
    const std::pair<int, int> b{QVBoxLayout::heightForWidth(genislik),
                                QVBoxLayout::minimumHeightForWidth(genislik)};
    hesapta_ = false;
    if (boylar_.size() >= 8) boylar_.clear();
    boylar_.insert(genislik, b);
    return b;
  }
  mutable QHash<int, std::pair<int, int>> boylar_;
  mutable bool hesapta_ = false;
};

// A card made anew is shown at the card area's width and its own height
// there: shown at a new widget's default size, it laid out every wrapped text
// of it at that narrow width first and again when the column placed it.
void _yerindeGoster(QWidget *w, int genislik) {
  if (genislik > 0 && !w->isVisible()) {
    w->ensurePolished();
    w->resize(genislik, w->hasHeightForWidth() ? w->heightForWidth(genislik) : w->sizeHint().height());
  }
  w->show();
}

// Panels a reply can open, in the order they stand.
const QStringList &_panelSirasi() {
  static const QStringList s = {"site",     "paylasim", "kendi_site", "baglantilar",
                                "bolumler", "kurallar", "kayit"};
  return s;
}

}  // namespace

// ---------------------------------------------------------------- the conversation

namespace {
// The area's margin, the space between bubbles, a bubble's padding, the space
// between its text and the view under it, its corner.
constexpr int kKnKenar = 12, kKnAra = 8, kKnYatay = 10, kKnDikey = 8, kKnVeriAra = 6;
constexpr int kKnKose = 12;

// Lays the text out at a width: at word boundaries, a word longer than the
// line anywhere. The shaping is kept in the layout between widths.
qreal _knMetniDiz(QTextLayout &d, int genislik, qreal *dogal) {
  qreal y = 0, en = 0;
  d.beginLayout();
  for (QTextLine s = d.createLine(); s.isValid(); s = d.createLine()) {
    s.setLineWidth(genislik);
    s.setPosition(QPointF(0, y));
    y += s.height();
    en = qMax(en, s.naturalTextWidth());
  }
  d.endLayout();
  if (dogal) *dogal = en;
  return y;
}

// A bubble's box: its four rounded corners drawn once per colour and scale,
// the straight parts filled. An antialiased rounded outline drawn anew cost
// tens of microseconds, and a frame holds some twenty bubbles.
QImage _knKoseler(const QColor &zemin, const QColor &kenar, qreal oran) {
  // Images, not pixmaps: kept in a static, they outlive the application.
  static QHash<QString, QImage> koseler;
  const QString anahtar = zemin.name(QColor::HexArgb) + kenar.name(QColor::HexArgb) + QString::number(oran);
  if (const auto i = koseler.constFind(anahtar); i != koseler.cend()) return *i;
  const int yan = 2 * kKnKose;
  QImage k(QSize(qCeil(yan * oran), qCeil(yan * oran)), QImage::Format_ARGB32_Premultiplied);
  k.setDevicePixelRatio(oran);
  k.fill(tema::renk(tema::Rol::saydam));
  QPainter p(&k);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(zemin);
  if (kenar.isValid()) {
    p.setPen(QPen(kenar, 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, yan - 1, yan - 1), kKnKose - 0.5, kKnKose - 0.5);
  } else {
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, yan, yan), kKnKose, kKnKose);
  }
  p.end();
  if (koseler.size() >= 8) koseler.clear();
  koseler.insert(anahtar, k);
  return k;
}

void _knKutuCiz(QPainter &p, const QRect &r, const QImage &koseler, const QColor &zemin,
                const QColor &kenar) {
  const int k = qMin(kKnKose, qMin(r.width(), r.height()) / 2);
  const qreal o = koseler.devicePixelRatio(), ks = kKnKose * o, kk = k * o;
  p.drawImage(QRectF(r.left(), r.top(), k, k), koseler, QRectF(0, 0, kk, kk));
  p.drawImage(QRectF(r.right() + 1 - k, r.top(), k, k), koseler, QRectF(2 * ks - kk, 0, kk, kk));
  p.drawImage(QRectF(r.left(), r.bottom() + 1 - k, k, k), koseler, QRectF(0, 2 * ks - kk, kk, kk));
  p.drawImage(QRectF(r.right() + 1 - k, r.bottom() + 1 - k, k, k), koseler,
              QRectF(2 * ks - kk, 2 * ks - kk, kk, kk));
  const QRect dikey(r.left() + k, r.top(), r.width() - 2 * k, r.height()),
      yatay(r.left(), r.top() + k, r.width(), r.height() - 2 * k);
  if (kenar.isValid()) {
    p.fillRect(dikey, kenar);
    p.fillRect(yatay, kenar);
    p.fillRect(dikey.adjusted(0, 1, 0, -1), zemin);
    p.fillRect(yatay.adjusted(1, 0, -1, 0), zemin);
  } else {
    p.fillRect(dikey, zemin);
    p.fillRect(yatay, zemin);
  }
}

void _knDuzenHazirla(QTextLayout &d, const QFont &yazi) {
  QTextOption o(Qt::AlignLeft);
  o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  d.setFont(yazi);
  d.setTextOption(o);
  d.setCacheEnabled(true);
}
}  // namespace

struct YzKonusmaAlani::Olcu {
  int metinEni = -1;
  int boy = 0;
  int dogal = 0;  // the longest line's width
};

struct YzKonusmaAlani::Balon {
  QString metin;  // as written; the laid out text has line separators for its line breaks
  bool ben = false;
  QPointer<YzGonderilenVeri> veri;
  mutable std::array<Olcu, 4> olculer{};
  mutable int sonraki = 0;
  // The text laid out at `duzenEni`, for drawing and for the mouse.
  mutable QTextLayout duzen;
  mutable int duzenEni = -1;
};

// A bubble at a width of the area.
struct YzKonusmaAlani::Yer {
  int cerceve = 0;   // the assistant's bubble has a border
  int metinEni = 0;  // the text is laid out at this width
  int icEn = 0;      // the text and the view under it take this much
  int metinBoyu = 0, veriBoyu = 0;
  int en = 0, boy = 0;
};

YzKonusmaAlani::YzKonusmaAlani(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("konusma"));
  setAttribute(Qt::WA_StyledBackground);
  setAttribute(Qt::WA_StaticContents);
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
  QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);
  ogeler::rol(this, ogeler::Rol::zemin, QStringLiteral("#konusma{border-radius:12px;}"));
  connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this, [this] { update(); });
}

YzKonusmaAlani::~YzKonusmaAlani() = default;

void YzKonusmaAlani::temizle() {
  for (const auto &b : balonlar_)
    if (b->veri) bilesenler::cikarSonraSil(b->veri);
  balonlar_.clear();
  veriler_.clear();
  boylar_.clear();
  alanlar_.clear();
  alanEni_ = -1;
  secimBalonu_ = -1;
  surukleniyor_ = false;
  updateGeometry();
  update();
}

void YzKonusmaAlani::ekle(const YzMesaj &m) {
  auto b = std::make_unique<Balon>();
  b->metin = m.metin;
  b->ben = m.rol == QLatin1String("kullanici");
  QString dizilen = m.metin;
  dizilen.replace(QLatin1Char('\n'), QChar::LineSeparator);
  b->duzen.setText(dizilen);
  _knDuzenHazirla(b->duzen, font());
  if (!b->ben && m.gonderilen) {
    b->veri = new YzGonderilenVeri(*m.gonderilen, this);
    veriler_.push_back(int(balonlar_.size()));
  }
  // The column's heights are added up again from the bubbles' own, which
  // stay as they were measured: the new bubble alone is laid out, at the
  // widths asked next.
  boylar_.clear();
  balonlar_.push_back(std::move(b));
  if (YzGonderilenVeri *v = balonlar_.back()->veri) {
    yerlestir();
    v->show();
  }
  updateGeometry();
  // The bubbles above stay as they are drawn.
  if (isVisible()) update(alanlar().back());
}

const YzKonusmaAlani::Olcu &YzKonusmaAlani::olc(const Balon &b, int metinEni) const {
  for (const Olcu &o : b.olculer)
    if (o.metinEni == metinEni) return o;
  ++olculen_;
  qreal dogal = 0;
  const qreal boy = _knMetniDiz(b.duzen, metinEni, &dogal);
  b.duzenEni = metinEni;
  Olcu &o = b.olculer[size_t(b.sonraki)];
  b.sonraki = (b.sonraki + 1) % int(b.olculer.size());
  o = Olcu{metinEni, qCeil(boy), qCeil(dogal)};
  return o;
}

YzKonusmaAlani::Yer YzKonusmaAlani::yer(const Balon &b, int genislik) const {
  Yer y;
  y.cerceve = b.ben ? 0 : 1;
  // At most 85% of the area, within its margins.
  const int enFazla = qMin(qMax(1, genislik - 2 * kKnKenar), qMax(120, int(genislik * 0.85)));
  const int ic = 2 * kKnYatay + 2 * y.cerceve;
  y.metinEni = qMax(1, enFazla - ic);
  const Olcu &o = olc(b, y.metinEni);
  y.metinBoyu = o.boy;
  y.icEn = qMin(y.metinEni, o.dogal);
  if (b.veri) y.icEn = qMax(y.icEn, qMin(y.metinEni, b.veri->sizeHint().width()));
  y.icEn = qMax(1, y.icEn);
  if (b.veri)
    y.veriBoyu = b.veri->hasHeightForWidth() ? b.veri->heightForWidth(y.icEn) : b.veri->sizeHint().height();
  y.en = y.icEn + ic;
  y.boy = y.metinBoyu + 2 * kKnDikey + 2 * y.cerceve + (b.veri ? kKnVeriAra + y.veriBoyu : 0);
  return y;
}

const std::vector<QRect> &YzKonusmaAlani::alanlar() const {
  const int w = width();
  if (alanEni_ != w) {
    alanlar_.clear();
    alanEni_ = w;
  }
  // Only the bubbles added since are placed.
  int y = alanlar_.empty() ? kKnKenar : alanlar_.back().bottom() + 1 + kKnAra;
  for (size_t i = alanlar_.size(); i < balonlar_.size(); ++i) {
    const Yer g = yer(*balonlar_[i], w);
    alanlar_.emplace_back(balonlar_[i]->ben ? w - kKnKenar - g.en : kKnKenar, y, g.en, g.boy);
    y += g.boy + kKnAra;
  }
  return alanlar_;
}

QRect YzKonusmaAlani::balonAlani(int i) const {
  const auto &a = alanlar();
  return i >= 0 && i < int(a.size()) ? a[size_t(i)] : QRect();
}

int YzKonusmaAlani::heightForWidth(int genislik) const {
  if (const auto i = boylar_.constFind(genislik); i != boylar_.cend()) return *i;
  int h = 2 * kKnKenar;
  for (size_t i = 0; i < balonlar_.size(); ++i) h += (i ? kKnAra : 0) + yer(*balonlar_[i], genislik).boy;
  // As many widths as a bubble keeps.
  if (boylar_.size() >= 4) boylar_.clear();
  boylar_.insert(genislik, h);
  return h;
}

QSize YzKonusmaAlani::sizeHint() const {
  const int w = qMax(width(), 2 * kKnKenar + 120);
  return QSize(w, heightForWidth(w));
}

QSize YzKonusmaAlani::minimumSizeHint() const { return QSize(2 * kKnKenar, 2 * kKnKenar); }

QPoint YzKonusmaAlani::metinKosesi(int i) const {
  const int c = balonlar_[size_t(i)]->ben ? 0 : 1;
  return alanlar()[size_t(i)].topLeft() + QPoint(kKnYatay + c, kKnDikey + c);
}

void YzKonusmaAlani::yerlestir() {
  if (veriler_.empty()) return;
  for (int i : veriler_) {
    const Balon &b = *balonlar_[size_t(i)];
    if (!b.veri) continue;
    const Yer g = yer(b, width());
    const QPoint k = metinKosesi(i);
    b.veri->setGeometry(k.x(), k.y() + g.metinBoyu + kKnVeriAra, g.icEn, g.veriBoyu);
  }
}

bool YzKonusmaAlani::event(QEvent *olay) {
  switch (olay->type()) {
    case QEvent::LayoutRequest:
      // A view under an answer changed its height (unfolded): the heights
      // are added up again from the measured texts.
      boylar_.clear();
      alanEni_ = -1;
      yerlestir();
      updateGeometry();
      update();
      return true;
    case QEvent::FontChange:
      for (const auto &b : balonlar_) {
        _knDuzenHazirla(b->duzen, font());
        b->olculer.fill(Olcu{});
        b->duzenEni = -1;
      }
      boylar_.clear();
      alanEni_ = -1;
      yerlestir();
      updateGeometry();
      update();
      break;
    default:
      break;
  }
  return QWidget::event(olay);
}

void YzKonusmaAlani::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  // Drawn from the top left (static contents): taller, the area draws the
  // part that came into view and where its rounded bottom was; at another
  // width every bubble moves.
  if (olay->oldSize().width() != width())
    update();
  else if (olay->oldSize().height() < height())
    update(QRect(0, olay->oldSize().height() - kKnKenar, width(), kKnKenar));
  yerlestir();
}

void YzKonusmaAlani::paintEvent(QPaintEvent *olay) {
  // The area's own background is the style sheet's (a styled background).
  QPainter p(this);
  const auto &a = alanlar();
  // The bubbles in the painted area alone (Qt limits it to the part in view).
  const QRect r = olay->rect();
  auto i =
      std::lower_bound(a.begin(), a.end(), r.top(), [](const QRect &x, int y) { return x.bottom() < y; });
  const qreal oran = devicePixelRatioF();
  const QColor marka = tema::renk(tema::Rol::marka), yuzey = tema::renk(tema::Rol::yuzey),
               kenar = tema::renk(tema::Rol::kenar);
  const QImage ben = _knKoseler(marka, QColor(), oran), asistan = _knKoseler(yuzey, kenar, oran);
  for (; i != a.end() && i->top() <= r.bottom(); ++i) {
    const int n = int(i - a.begin());
    const Balon &b = *balonlar_[size_t(n)];
    if (b.ben)
      _knKutuCiz(p, *i, ben, marka, QColor());
    else
      _knKutuCiz(p, *i, asistan, yuzey, kenar);
    const Yer g = yer(b, width());
    if (b.duzenEni != g.metinEni) {
      _knMetniDiz(b.duzen, g.metinEni, nullptr);
      b.duzenEni = g.metinEni;
    }
    QList<QTextLayout::FormatRange> secim;
    if (n == secimBalonu_ && secimBas_ != secimSon_) {
      QTextLayout::FormatRange s;
      s.start = qMin(secimBas_, secimSon_);
      s.length = qAbs(secimSon_ - secimBas_);
      s.format.setBackground(palette().brush(QPalette::Highlight));
      s.format.setForeground(palette().brush(QPalette::HighlightedText));
      secim << s;
    }
    p.setPen(tema::renk(b.ben ? tema::Rol::markaUstu : tema::Rol::metin));
    b.duzen.draw(&p, metinKosesi(n), secim);
  }
}

int YzKonusmaAlani::balonBul(const QPoint &nokta) const {
  const auto &a = alanlar();
  const auto i =
      std::lower_bound(a.begin(), a.end(), nokta.y(), [](const QRect &x, int y) { return x.bottom() < y; });
  return i != a.end() && i->contains(nokta) ? int(i - a.begin()) : -1;
}

int YzKonusmaAlani::imlec(int i, const QPoint &nokta) const {
  const Balon &b = *balonlar_[size_t(i)];
  const Yer g = yer(b, width());
  if (b.duzenEni != g.metinEni) {
    _knMetniDiz(b.duzen, g.metinEni, nullptr);
    b.duzenEni = g.metinEni;
  }
  const QPointF q = QPointF(nokta - metinKosesi(i));
  if (q.y() < 0) return 0;
  for (int s = 0; s < b.duzen.lineCount(); ++s) {
    const QTextLine l = b.duzen.lineAt(s);
    if (q.y() < l.y() + l.height()) return l.xToCursor(q.x());
  }
  return int(b.metin.size());
}

void YzKonusmaAlani::secimAyarla(int balon, int bas, int son) {
  if (secimBalonu_ >= 0 && secimBalonu_ < balonSayisi() && secimBalonu_ != balon)
    update(balonAlani(secimBalonu_));
  secimBalonu_ = balon;
  secimBas_ = bas;
  secimSon_ = son;
  if (balon >= 0) update(balonAlani(balon));
}

QString YzKonusmaAlani::seciliMetin() const {
  if (secimBalonu_ < 0 || secimBalonu_ >= balonSayisi()) return {};
  const int bas = qMin(secimBas_, secimSon_);
  return balonlar_[size_t(secimBalonu_)]->metin.mid(bas, qAbs(secimSon_ - secimBas_));
}

void YzKonusmaAlani::kopyala(bool secim) const {
  const QString s = seciliMetin();
  if (s.isEmpty()) return;
  QClipboard *pano = QGuiApplication::clipboard();
  if (!secim)
    pano->setText(s);
  else if (pano->supportsSelection())
    pano->setText(s, QClipboard::Selection);
}

void YzKonusmaAlani::mousePressEvent(QMouseEvent *olay) {
  if (olay->button() != Qt::LeftButton) return QWidget::mousePressEvent(olay);
  const int i = balonBul(olay->position().toPoint());
  if (i < 0) {
    secimAyarla(-1, 0, 0);
    return QWidget::mousePressEvent(olay);
  }
  const int c = imlec(i, olay->position().toPoint());
  secimAyarla(i, c, c);
  surukleniyor_ = true;
}

void YzKonusmaAlani::mouseMoveEvent(QMouseEvent *olay) {
  const QPoint n = olay->position().toPoint();
  if (surukleniyor_ && (olay->buttons() & Qt::LeftButton) && secimBalonu_ >= 0) {
    secimAyarla(secimBalonu_, secimBas_, imlec(secimBalonu_, n));
    return;
  }
  if (balonBul(n) >= 0)
    setCursor(Qt::IBeamCursor);
  else
    unsetCursor();
  QWidget::mouseMoveEvent(olay);
}

void YzKonusmaAlani::mouseReleaseEvent(QMouseEvent *olay) {
  if (olay->button() == Qt::LeftButton && surukleniyor_) {
    surukleniyor_ = false;
    kopyala(true);
    return;
  }
  QWidget::mouseReleaseEvent(olay);
}

void YzKonusmaAlani::mouseDoubleClickEvent(QMouseEvent *olay) {
  const QPoint n = olay->position().toPoint();
  const int i = olay->button() == Qt::LeftButton ? balonBul(n) : -1;
  if (i < 0) return QWidget::mouseDoubleClickEvent(olay);
  // The word under the pointer.
  const QString &metin = balonlar_[size_t(i)]->metin;
  int bas = imlec(i, n), son = bas;
  while (bas > 0 && metin[bas - 1].isLetterOrNumber()) --bas;
  while (son < metin.size() && metin[son].isLetterOrNumber()) ++son;
  secimAyarla(i, bas, son);
  kopyala(true);
}

void YzKonusmaAlani::keyPressEvent(QKeyEvent *olay) {
  if (olay == QKeySequence::Copy) {
    kopyala(false);
    olay->accept();
    return;
  }
  if (olay == QKeySequence::SelectAll && secimBalonu_ >= 0) {
    secimAyarla(secimBalonu_, 0, int(balonlar_[size_t(secimBalonu_)]->metin.size()));
    olay->accept();
    return;
  }
  QWidget::keyPressEvent(olay);
}

void YzKonusmaAlani::contextMenuEvent(QContextMenuEvent *olay) {
  const int i = balonBul(olay->pos());
  if (i < 0) return QWidget::contextMenuEvent(olay);
  // The entries of a selectable label, in Qt's own words.
  auto *menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction *kopya = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this,
                                   [this] { kopyala(false); });
  kopya->setEnabled(i == secimBalonu_ && !seciliMetin().isEmpty());
  menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this, [this, i] {
    if (i < balonSayisi()) secimAyarla(i, 0, int(balonlar_[size_t(i)]->metin.size()));
  });
  menu->popup(olay->globalPos());
}

// ---------------------------------------------------------------- the chat screen

void YzAsistanSayfasi::dosyaSeciciAyarla(DosyaSecici secici) { _secici() = std::move(secici); }

YzAsistanSayfasi::YzAsistanSayfasi(QString kod, IlanVer ilanVer, QWidget *secici, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), ilanVer_(std::move(ilanVer)) {
  setObjectName(QStringLiteral("YzAsistanSayfasi"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  dis->setSpacing(0);
  kaydirma_ = bilesenler::kaydirmaAlani(this);
  kaydirma_->setObjectName(QStringLiteral("sohbetKaydirma"));
  {
    QScrollBar *cubuk = kaydirma_->verticalScrollBar();
    // A scroll of the person's own (wheel, bar, keys) lets the chat go.
    connect(cubuk, &QScrollBar::actionTriggered, this, [this] {
      sondaKal_ = false;
      if (kaydirmaAnimasyonu_) kaydirmaAnimasyonu_->stop();
    });
    connect(cubuk, &QScrollBar::rangeChanged, this, [this, cubuk](int, int en) {
      if (!sondaKal_) return;
      // A finished scroll lives on until its deferred deletion: a new end
      // given to it would move nothing (the cards that an answer opens are
      // often laid out just after the scroll's last step).
      if (kaydirmaAnimasyonu_ && kaydirmaAnimasyonu_->state() == QAbstractAnimation::Running)
        kaydirmaAnimasyonu_->setEndValue(en);
      else
        cubuk->setValue(en);
    });
  }
  auto *sarici = new QWidget;
  auto *sh = new QHBoxLayout(sarici);
  sh->setContentsMargins(12, 12, 12, 12);
  icerik_ = new QWidget(sarici);
  icerik_->setMaximumWidth(768);
  sh->addStretch();
  sh->addWidget(icerik_, 100);
  sh->addStretch();
  auto *v = new QVBoxLayout(icerik_);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(10);
  seciciYeri_ = new QVBoxLayout;
  seciciYeri_->setContentsMargins(0, 0, 0, 0);
  v->addLayout(seciciYeri_);
  seciciAyarla(secici);

  v->addWidget(kartAlaniKur());

  yeniKonusmaDugmesi_ = new QPushButton(QStringLiteral("Yeni konuşma"), icerik_);
  yeniKonusmaDugmesi_->setObjectName(QStringLiteral("yeniKonusma"));
  ogeler::rol(yeniKonusmaDugmesi_, ogeler::Rol::sonukBaglanti, QStringLiteral("font-size:12px;"));
  connect(yeniKonusmaDugmesi_, &QPushButton::clicked, this, [this] { yeniKonusma(); });
  v->addWidget(yeniKonusmaDugmesi_, 0, Qt::AlignRight);

  konusma_ = new YzKonusmaAlani(icerik_);
  v->addWidget(konusma_);
  v->addStretch();
  kaydirma_->setWidget(sarici);
  dis->addWidget(kaydirma_, 1);

  // The input panel, fixed at the bottom.
  auto *altSarici = new QHBoxLayout;
  altSarici->setContentsMargins(12, 6, 12, 12);
  auto *panel = girisPaneliKur();
  altSarici->addStretch();
  altSarici->addWidget(panel, 100);
  altSarici->addStretch();
  dis->addLayout(altSarici);

  // Start: the pending question, then three reads side by side, then the feed.
  const std::optional<QString> bekleyen = isletme_yz_ortak::asistanSorusu().deger();
  if (bekleyen && !bekleyen->isEmpty()) {
    yazilan_ = bekleyen->left(2000);
    girdi_->setText(yazilan_);
    isletme_yz_ortak::asistanSorusu().ayarla(std::nullopt);
  }
  durumOku();
  kanallariOku();
  sohbetOku();
  QPointer<YzAsistanSayfasi> ben(this);
  abonelik_ = Canli::dinle(kod_, {QStringLiteral("yz")}, [ben] {
    if (ben) ben->sohbetOku();
  });
  mesajlariCiz(true);
  kartlariCiz();
  girisiCiz();
}

// The card area: the model and level buttons, the daily card, the notice of a
// missing connection, the suggestions, the automatic mode, the requests and
// the panels.
QWidget *YzAsistanSayfasi::kartAlaniKur() {
  kartAlani_ = new QWidget(icerik_);
  kartAlani_->setObjectName(QStringLiteral("kartAlani"));
  auto *k = new _OnbellekliSutun(kartAlani_);
  k->setContentsMargins(0, 0, 0, 0);
  k->setSpacing(8);
  auto *ustSatir = new QWidget(kartAlani_);
  auto *us = new ogeler::AkisDuzeni(ustSatir, 8);
  us->addWidget(new YzSecimDugmesi(kod_, ustSatir));
  us->addWidget(new YzKademeDugmesi(kod_, ustSatir));
  auto *ustSarici = new QHBoxLayout;
  ustSarici->addStretch();
  ustSarici->addWidget(ustSatir);
  k->addLayout(ustSarici);
  k->addWidget(new YzGunlukKarti(kod_, kartAlani_));
  bagliDegil_ =
      new QLabel(QStringLiteral("Asistan henüz bağlanmadı. Sağ üstteki yapay zekâ düğmesinden kendi "
                                "hesabınızı da bağlayabilirsiniz."),
                 kartAlani_);
  bagliDegil_->setObjectName(QStringLiteral("bagliDegil"));
  bagliDegil_->setWordWrap(true);
  ogeler::rol(bagliDegil_, ogeler::Rol::uyariKutusu, QStringLiteral("padding:8px 12px;border-radius:8px;"));
  bagliDegil_->hide();
  k->addWidget(bagliDegil_);
  oneriYeri_ = new QVBoxLayout;
  oneriYeri_->setContentsMargins(0, 0, 0, 0);
  k->addLayout(oneriYeri_);
  otomatik_ = new YzOtomatik(kod_, false, kartAlani_);
  k->addWidget(otomatik_);
  istekYeri_ = new QVBoxLayout;
  istekYeri_->setContentsMargins(0, 0, 0, 0);
  k->addLayout(istekYeri_);
  panelDuzeni_ = new QVBoxLayout;
  panelDuzeni_->setContentsMargins(0, 0, 0, 0);
  panelDuzeni_->setSpacing(8);
  k->addLayout(panelDuzeni_);
  return kartAlani_;
}

// The input panel: the attachments row over the attach button, the message
// field, the microphone, the thinking bar and the send button.
QFrame *YzAsistanSayfasi::girisPaneliKur() {
  auto *panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("girisPaneli"));
  panel->setMaximumWidth(776);
  ogeler::rol(panel, ogeler::Rol::kart, QStringLiteral("#girisPaneli{border-radius:16px;}"));
  auto *pv = new QVBoxLayout(panel);
  pv->setContentsMargins(10, 8, 10, 8);
  pv->setSpacing(6);
  ekSatiri_ = new QWidget(panel);
  ekSatiri_->setObjectName(QStringLiteral("ekSatiri"));
  new ogeler::AkisDuzeni(ekSatiri_, 6);
  ekSatiri_->hide();
  pv->addWidget(ekSatiri_);
  auto *satir = new QHBoxLayout;
  satir->setSpacing(6);
  ekDugmesi_ = new CizimiSaklananDugme(panel);
  ekDugmesi_->setObjectName(QStringLiteral("ekDugmesi"));
  ekDugmesi_->setText(QStringLiteral("📎"));
  ekDugmesi_->setToolTip(
      QStringLiteral("Resim ya da dosya ekle (menü, eski sistem kaydı, fatura, örnek site…)"));
  ogeler::rol(ekDugmesi_, ogeler::Rol::sessiz,
              QStringLiteral("border-radius:16px;min-width:32px;min-height:32px;"));
  connect(ekDugmesi_, &QToolButton::clicked, this, [this] { ekSec(); });
  satir->addWidget(ekDugmesi_);
  girdi_ = new QLineEdit(panel);
  girdi_->setObjectName(QStringLiteral("mesajAlani"));
  girdi_->setPlaceholderText(QStringLiteral("Yazın, mikrofona basıp konuşun ya da resim / dosya ekleyin…"));
  girdi_->setMaxLength(2000);
  ogeler::rol(girdi_, ogeler::Rol::metin, QStringLiteral("border-radius:16px;padding:6px 12px;"));
  connect(girdi_, &QLineEdit::textEdited, this, [this](const QString &t) {
    yazilan_ = t;
    girdiDegisti();
  });
  connect(girdi_, &QLineEdit::returnPressed, this, [this] {
    if (araMetin_.isEmpty()) gonder(yazilan_);
  });
  satir->addWidget(girdi_, 1);
  QPointer<YzAsistanSayfasi> ben(this);
  mikrofon_ = new AsistanMikrofonu(
      [ben](QString t) {
        if (ben) ben->gonder(t);
      },
      false, std::nullopt,
      [ben](QString t) {
        if (ben) ben->araMetinAyarla(t);
      },
      panel);
  satir->addWidget(mikrofon_);
  auto *donen = new QProgressBar(panel);
  donen->setObjectName(QStringLiteral("dusunuyor"));
  donen->setRange(0, 0);
  donen->setFixedSize(24, 8);
  donen->setTextVisible(false);
  donen->setToolTip(QStringLiteral("Asistan düşünüyor…"));
  donen->hide();
  donen_ = donen;
  satir->addWidget(donen_);
  gonder_ = new QPushButton(QStringLiteral("Gönder"), panel);
  gonder_->setObjectName(QStringLiteral("gonder"));
  ogeler::rol(gonder_, ogeler::Rol::birincil);
  connect(gonder_, &QPushButton::clicked, this, [this] { gonder(yazilan_); });
  satir->addWidget(gonder_);
  pv->addLayout(satir);
  return panel;
}

YzAsistanSayfasi::~YzAsistanSayfasi() { abonelik_.iptal(); }

void YzAsistanSayfasi::girdiDegisti() { girisiCiz(); }

void YzAsistanSayfasi::seciciAyarla(QWidget *secici) {
  if (secici_) bilesenler::cikarSonraSil(secici_);
  secici_ = secici;
  if (!secici) return;
  secici->setParent(icerik_);
  seciciYeri_->addWidget(secici);
  secici->show();
}

void YzAsistanSayfasi::araMetinAyarla(const QString &metin) {
  araMetin_ = metin;
  const QSignalBlocker b(girdi_);
  girdi_->setText(metin.isEmpty() ? yazilan_ : metin);
  girdi_->setReadOnly(!metin.isEmpty());
  girisiCiz();
}

void YzAsistanSayfasi::gonder(const QString &metin) { gonderIs(metin); }

QCoro::Task<> YzAsistanSayfasi::gonderIs(QString metin) {
  QPointer<YzAsistanSayfasi> ben(this);
  QList<Json> ekler = ekler_;
  const QString soru = yz_sohbet::soruMetni(metin, ekler);
  if (soru.isEmpty() || d_.mesgul) co_return;
  d_.mesajlar.append(YzMesaj{QStringLiteral("kullanici"), soru, std::nullopt});
  yazilan_.clear();
  {
    const QSignalBlocker b(girdi_);
    if (araMetin_.isEmpty()) girdi_->clear();
  }
  ekler_.clear();
  ekNotu_.clear();
  // "Gönder" hides with the text gone: the focus goes back to the input
  // rather than on along the chain to a card at the top of the chat.
  if (gonder_->hasFocus()) girdi_->setFocus();
  d_.mesgul = true;
  mesajlariCiz(false);
  girisiCiz();
  sohbetYaz();
  asagi();
  Json yanit;
  try {
    // The call takes the attachments: a file's megabytes are freed by the
    // worker that writes the question, not here.
    const Json c = co_await asistan_arka::soru(kod_, yz_sohbet::mesajlarJson(d_.mesajlar), std::move(ekler));
    yanit = c.is_object() ? c : json::nesne("hata", "Boş yanıt");
  } catch (const std::exception &h) {
    QString t = QString::fromUtf8(h.what());
    const int i = t.indexOf(QLatin1String("Exception: "));
    if (i >= 0) t.remove(i, 11);
    yanit = json::nesne("hata", json::ss(t));
  } catch (...) {
    // Anything else thrown still ends the question, as a failure of it.
    yanit = json::nesne("hata", "İşlem yapılamadı.");
  }
  if (!ben) co_return;
  const int oncekiSayac = d_.oneriSayaci;
  const QStringList oncekiPaneller = d_.paneller;
  yz_sohbet::yanitiAl(d_, yanit);
  mesajlariCiz(false);
  if (oncekiSayac != d_.oneriSayaci || oncekiPaneller != d_.paneller || yanit.contains("sinir"))
    kartlariCiz();
  else if (kayitlar_)
    kayitlar_->mesajSayisiAyarla(int(d_.mesajlar.size()));
  girisiCiz();
  sohbetYaz();
  if (asistan_arka::soruYaniti(yanit).paneller.contains(QStringLiteral("bolumler")))
    isletme_ekleri::bolumleriYenile(kod_);
  asagi();
}

QCoro::Task<> YzAsistanSayfasi::durumOku() {
  QPointer<YzAsistanSayfasi> ben(this);
  Json c;
  try {
    c = co_await asistan_arka::durum(kod_);
  } catch (...) {
    // Without a status the chat shows neither the strip nor the balance line.
    co_return;
  }
  if (!ben || !c.is_object() || c.contains("hata")) co_return;
  d_.asistanDurumu = c;
  kartlariCiz();
}

QCoro::Task<> YzAsistanSayfasi::kanallariOku() {
  QPointer<YzAsistanSayfasi> ben(this);
  Json c;
  try {
    c = co_await asistan_arka::kanallarim(kod_);
  } catch (...) {
    // Without channels the web site panel stays closed.
    co_return;
  }
  if (!ben) co_return;
  const std::optional<asistan_arka::Kanallar> k = asistan_arka::kanalDurumu(c);
  if (!k) co_return;
  kanallar_ = *k;
  kartlariCiz();
}

QCoro::Task<> YzAsistanSayfasi::sohbetOku() {
  QPointer<YzAsistanSayfasi> ben(this);
  QList<asistan_arka::SohbetMesaji> c;
  try {
    c = co_await asistan_arka::sohbetim(kod_);
  } catch (...) {
    // The messages on screen stay; from the next change on they are stored.
    if (ben) ben->okundu_ = true;
    co_return;
  }
  if (!ben) co_return;
  QList<YzMesaj> yuklu;
  for (const asistan_arka::SohbetMesaji &m : std::as_const(c))
    yuklu.append(YzMesaj{m.rol, m.metin, std::nullopt});
  sonImza_ = yz_sohbet::imza(yuklu);
  okundu_ = true;
  if (!d_.mesgul && yz_sohbet::imza(d_.mesajlar) != sonImza_) {
    d_.mesajlar = yuklu;
    mesajlariCiz(true);
    kartlariCiz();
    girisiCiz();
    asagi();
  }
}

void YzAsistanSayfasi::sohbetYaz() {
  if (!okundu_) return;
  // The last 60, made into JSON once for the signature and the request.
  Json m = yz_sohbet::mesajlarJson(d_.mesajlar.mid(qMax<qsizetype>(0, d_.mesajlar.size() - 60)));
  const QString i = QString::fromUtf8(json::yaz(m));
  if (i == sonImza_) return;
  sonImza_ = i;
  [](QString kod, Json mesajlar) -> QCoro::Task<> {
    try {
      co_await asistan_arka::sohbetYaz(kod, std::move(mesajlar));
    } catch (...) {
      // A failed store is ignored: the next change stores the whole chat again.
    }
  }(kod_, std::move(m));
}

void YzAsistanSayfasi::ekSec() {
  const QStringList yollar = _secici()(this);
  if (yollar.isEmpty()) return;
  qint64 toplam = 0;
  for (const QString &y : yollar) toplam += QFileInfo(y).size();
  if (toplam >= yz_sohbet::kEkArkadaBoyu) {
    ekleriArkadaOku(yollar);
    return;
  }
  yz_sohbet::EkSonucu s = yz_sohbet::ekleriOku(yollar, ekler_);
  ekler_ = std::move(s.ekler);
  ekNotu_ = s.not_;
  girisiCiz();
}

QCoro::Task<> YzAsistanSayfasi::ekleriArkadaOku(QStringList yollar) {
  QPointer<YzAsistanSayfasi> ben(this);
  auto soz = std::make_shared<QPromise<std::shared_ptr<yz_sohbet::EkSonucu>>>();
  QFuture<std::shared_ptr<yz_sohbet::EkSonucu>> gelecek = soz->future();
  soz->start();
  QThreadPool::globalInstance()->start([soz, yollar] {
    soz->addResult(std::make_shared<yz_sohbet::EkSonucu>(yz_sohbet::ekDosyalariOku(yollar)));
    ++yz_sohbet::arkadaOkunanlar;
    soz->finish();
  });
  ++ekOkunan_;
  const std::shared_ptr<yz_sohbet::EkSonucu> okunan = co_await gelecek;
  if (!ben) co_return;
  --ekOkunan_;
  // Added to the attachments as they are now: a question sent meanwhile
  // took the earlier ones.
  yz_sohbet::EkSonucu s = yz_sohbet::ekleriEkle(std::move(ekler_), std::move(*okunan));
  ekler_ = std::move(s.ekler);
  ekNotu_ = s.not_;
  girisiCiz();
}

QCoro::Task<> YzAsistanSayfasi::yeniKonusma() {
  QPointer<YzAsistanSayfasi> ben(this);
  const bool evet =
      co_await bilesenler::onayIste(this, QStringLiteral("Bu konuşma silinsin, yeni konuşma başlasın mı?"));
  if (!ben || !evet) co_return;
  d_.mesajlar.clear();
  mesajlariCiz(true);
  kartlariCiz();
  girisiCiz();
  sohbetYaz();
}

void YzAsistanSayfasi::asagi() {
  QTimer::singleShot(0, this, [this] {
    // The layouts first: the range then counts the bubble just added and
    // the cards drawn anew above it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QScrollBar *cubuk = kaydirma_->verticalScrollBar();
    // One scroll at a time: a newer one goes on from where the last one is.
    if (kaydirmaAnimasyonu_) kaydirmaAnimasyonu_->stop();
    auto *a = new QPropertyAnimation(cubuk, "value", kaydirma_);
    a->setDuration(200);
    a->setEasingCurve(QEasingCurve::OutCubic);
    a->setEndValue(cubuk->maximum());
    sondaKal_ = true;
    a->start(QAbstractAnimation::DeleteWhenStopped);
    kaydirmaAnimasyonu_ = a;
  });
}

void YzAsistanSayfasi::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  konusma_->setMinimumHeight(int(window()->height() * 0.28));
}

void YzAsistanSayfasi::mesajlariCiz(bool bastan) {
  // A new message is added under the others; a chat replaced as a whole is drawn anew.
  if (bastan || cizilenMesaj_ > d_.mesajlar.size()) {
    konusma_->temizle();
    cizilenMesaj_ = 0;
  }
  for (int i = cizilenMesaj_; i < d_.mesajlar.size(); ++i) konusma_->ekle(d_.mesajlar[i]);
  cizilenMesaj_ = int(d_.mesajlar.size());
  yeniKonusmaDugmesi_->setVisible(!d_.mesajlar.isEmpty());
  std::optional<QString> son;
  if (!d_.mesajlar.isEmpty() && d_.mesajlar.last().rol == QLatin1String("asistan"))
    son = d_.mesajlar.last().metin;
  mikrofon_->ayarla(d_.mesgul, son);
}

void YzAsistanSayfasi::kartlariCiz() {
  bagliDegil_->setVisible(d_.asistanDurumu && !asistan_arka::hazirMi(*d_.asistanDurumu));
  if (cizilenSayac_ != d_.oneriSayaci || !oneriler_) {
    if (oneriler_) bilesenler::cikarSonraSil(oneriler_);
    oneriler_ = new YzOnerileri(kod_, ilanVer_, kartAlani_);
    oneriler_->setObjectName(QStringLiteral("oneri") + QString::number(d_.oneriSayaci));
    oneriYeri_->addWidget(oneriler_);
    _yerindeGoster(oneriler_, kartAlani_->width());
    cizilenSayac_ = d_.oneriSayaci;
  }
  otomatik_->acilsinAyarla(d_.paneller.contains(QStringLiteral("otomatik")));
  // The team requests, read again on a new message count; the panel is kept
  // (made anew, it laid out all its parts again) and redraws what changed.
  const bool istekAcik = d_.paneller.contains(QStringLiteral("istekler"));
  if (!istekler_) {
    istekSayisi_ = int(d_.mesajlar.size());
    istekler_ = new YzEkibeIstekler(kod_, istekAcik, kartAlani_);
    istekYeri_->addWidget(istekler_);
    _yerindeGoster(istekler_, kartAlani_->width());
  } else {
    istekler_->acikAyarla(istekAcik);
    if (istekSayisi_ != int(d_.mesajlar.size())) {
      istekSayisi_ = int(d_.mesajlar.size());
      istekler_->yenile();
    }
  }
  istekler_->setObjectName(QStringLiteral("istek") + QString::number(istekSayisi_));
  panelleriCiz();
}

void YzAsistanSayfasi::panelKapat(const QString &anahtar) {
  d_.paneller.removeAll(anahtar);
  kartlariCiz();
}

void YzAsistanSayfasi::panelleriCiz() {
  const int n = int(d_.mesajlar.size());
  int sira = 0;  // the place of the next panel shown
  for (const QString &a : _panelSirasi()) {
    bool goster = d_.paneller.contains(a);
    const bool paylasimVar = d_.asistanDurumu && asistan_arka::paylasimVar(*d_.asistanDurumu);
    if (a == QLatin1String("paylasim")) goster = goster && paylasimVar;
    // The AI-built site only while the business's channel "site" is on.
    if (a == QLatin1String("site")) goster = goster && kanallar_ && kanallar_->site;
    QPointer<QWidget> &w = panelKutulari_[a];
    // The rules panel is keyed with the message count: a new message reads
    // them again, into the panel kept.
    if (goster && w && a == QLatin1String("kurallar") && w->property("mesajSayisi").toInt() != n) {
      w->setProperty("mesajSayisi", n);
      if (auto *k = w->findChild<YzFirmaKurallari *>()) k->oku();
    }
    if (!goster) {
      if (w) bilesenler::cikarSonraSil(w);
      panelKutulari_.remove(a);
      continue;
    }
    if (!w) {
      // The panel with a small close cross over its top right corner.
      auto *kutu = new QWidget(kartAlani_);
      kutu->setObjectName(QStringLiteral("panel_") + a);
      auto *g = new QGridLayout(kutu);
      g->setContentsMargins(0, 0, 0, 0);
      QWidget *ic = nullptr;
      if (a == QLatin1String("site")) {
        ic = new isletme_yz_site::FirmaSitesiPaneli(
            kod_, n, kanallar_ && kanallar_->whatsapp, [] { panel::sayfaAc(Sayfa::urunler); }, kutu);
      } else if (a == QLatin1String("kendi_site")) {
        ic = new yz_kontrol::KendiSiteKarti(kod_, kutu);
      } else if (a == QLatin1String("baglantilar")) {
        ic = new BaglantilarKarti(kod_, std::nullopt, QStringLiteral("Bağlantılar"), kutu);
      } else if (a == QLatin1String("paylasim")) {
        QPointer<YzAsistanSayfasi> ben(this);
        ic = new YzPaylasimSecimi(
            kod_, asistan_arka::paylasimi(*d_.asistanDurumu),
            [ben](Json yeni) {
              if (!ben || !ben->d_.asistanDurumu) return;
              Json durum = *ben->d_.asistanDurumu;
              durum["paylasim"] = std::move(yeni);
              ben->d_.asistanDurumu = durum;
              ben->kartlariCiz();
            },
            kutu);
      } else if (a == QLatin1String("bolumler")) {
        ic = new YzBolumlerOzeti(kod_, kutu);
      } else if (a == QLatin1String("kurallar")) {
        ic = new YzFirmaKurallari(kod_, kutu);
        kutu->setProperty("mesajSayisi", n);
      } else {
        ic = new QWidget(kutu);
        auto *iv = new QVBoxLayout(ic);
        iv->setContentsMargins(0, 0, 0, 0);
        kayitlar_ = new YzGonderimKayitlari(kod_, n, ic);
        iv->addWidget(kayitlar_);
        bakiye_ = new QLabel(ic);
        bakiye_->setObjectName(QStringLiteral("bakiye"));
        ogeler::rol(bakiye_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
        iv->addWidget(bakiye_);
      }
      g->addWidget(ic, 0, 0);
      auto *kapat = new QToolButton(kutu);
      kapat->setObjectName(QStringLiteral("panelKapat"));
      kapat->setText(QStringLiteral("✕"));
      kapat->setToolTip(QStringLiteral("Kapat"));
      ogeler::rol(kapat, ogeler::Rol::duz);
      QObject::connect(kapat, &QToolButton::clicked, this, [this, a] { panelKapat(a); });
      g->addWidget(kapat, 0, 0, Qt::AlignTop | Qt::AlignRight);
      w = kutu;
    }
    // Moved only when out of place: taking a panel out and in again lays
    // out the whole card area anew.
    if (panelDuzeni_->indexOf(w) != sira) {
      panelDuzeni_->removeWidget(w);
      panelDuzeni_->insertWidget(sira, w);
    }
    _yerindeGoster(w, kartAlani_->width());
    ++sira;
  }
  if (auto *p = panel(QStringLiteral("paylasim"))) {
    if (auto *secim = p->findChild<YzPaylasimSecimi *>(); secim && d_.asistanDurumu)
      secim->paylasimAyarla(asistan_arka::paylasimi(*d_.asistanDurumu));
  }
  if (auto *p = panel(QStringLiteral("site"))) {
    if (auto *site = p->findChild<isletme_yz_site::FirmaSitesiPaneli *>()) {
      site->whatsappAyarla(kanallar_ && kanallar_->whatsapp);
      site->mesajSayisiAyarla(n);
    }
  }
  if (kayitlar_) kayitlar_->mesajSayisiAyarla(n);
  if (bakiye_) {
    const bool var = d_.asistanDurumu && asistan_arka::bakiye(*d_.asistanDurumu).var;
    bakiye_->setVisible(var);
    if (var) bakiye_->setText(yz_sohbet::bakiyeSatiri(*d_.asistanDurumu));
  }
}

void YzAsistanSayfasi::girisiCiz() {
  auto *duzen = ekSatiri_->layout();
  bilesenler::duzeniBosalt(duzen);
  for (int i = 0; i < ekler_.size(); ++i) {
    // Read through the const list: a shared list would otherwise be copied
    // whole, file data and all.
    const Json &e = std::as_const(ekler_)[i];
    const asistan_arka::EkOzeti ozet = asistan_arka::ekOzeti(e);
    const QString &tur = ozet.tur, &ad = ozet.ad;
    const QString isaret = tur == QLatin1String("resim")
                               ? QStringLiteral("\U0001F5BC\uFE0F")
                               : (tur == QLatin1String("pdf") ? QStringLiteral("📄") : QStringLiteral("📝"));
    auto *cip = new QFrame(ekSatiri_);
    cip->setObjectName(QStringLiteral("ekCipi"));
    ogeler::rol(cip, ogeler::Rol::zemin, QStringLiteral("#ekCipi{border-radius:12px;}"));
    auto *ch = new QHBoxLayout(cip);
    ch->setContentsMargins(8, 2, 4, 2);
    auto *l = new QLabel(isaret + QLatin1Char(' ') + ad, cip);
    l->setTextFormat(Qt::PlainText);
    ch->addWidget(l);
    auto *x = new QToolButton(cip);
    x->setObjectName(QStringLiteral("ekKaldir"));
    x->setText(QStringLiteral("×"));
    x->setToolTip(ad + QStringLiteral(" ekini kaldır"));
    ogeler::rol(x, ogeler::Rol::duz);
    connect(x, &QToolButton::clicked, this, [this, i] {
      if (i < ekler_.size()) ekler_.removeAt(i);
      girisiCiz();
    });
    ch->addWidget(x);
    duzen->addWidget(cip);
  }
  if (!ekNotu_.isEmpty()) {
    auto *n = new QLabel(ekNotu_, ekSatiri_);
    n->setObjectName(QStringLiteral("ekNotu"));
    n->setWordWrap(true);
    ogeler::rol(n, ogeler::Rol::uyari, QStringLiteral("font-size:12px;"));
    duzen->addWidget(n);
  }
  ekSatiri_->setVisible(!ekler_.isEmpty() || !ekNotu_.isEmpty());
  donen_->setVisible(d_.mesgul);
  const bool metinVar = !(araMetin_.isEmpty() ? yazilan_ : araMetin_).trimmed().isEmpty();
  gonder_->setVisible(metinVar || !ekler_.isEmpty());
  gonder_->setEnabled(!d_.mesgul);
}
