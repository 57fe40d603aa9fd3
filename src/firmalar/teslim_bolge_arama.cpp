/*
 * Searches the region for firms and shows them as cards and, in the "harita" scope, on a map
 * together with places from OpenStreetMap. ara() stores the answers in sonuclar_ and yerler_ and
 * has sonuclariCiz() rebuild the results, which ends in secimiUygula() for highlight and map. The
 * bar and the messages have their own drawing methods, cubukCiz() and ciz(), so a change rebuilds
 * no more than its part. Cards, rows and markers share one choice, secim_, and recognise it by a
 * key of type prefix and code or id.
 */
#include "firmalar/teslim_bolge_arama.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "firmalar/firmalar_arka.h"
#include "firmalar/teslim_bolge_katalog.h"
#include "firmalar/teslim_hakedis_duzeni.h"
#include "firmalar/teslim_urun_talebi.h"
#include "ortak/harita/harita.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_bolge.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_ortak.h"
#include "platform/ayarlar.h"
#include "tema/tema.h"
#include "tema/teslim_bolge_renkleri.h"
#include "veri/firma_listesi.h"
#include "veri/osm_arama.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

using ogeler::Rol;
using teslim_bolge_renkleri::R;

namespace {

QList<Json> bListe(const Json &v) {
  QList<Json> l;
  for (const Json &e : teslim_firma::liste(v)) l << e;
  return l;
}

// A card that selects its firm when the pointer moves onto it.
class GirisliKart : public QFrame {
 public:
  // May be empty. The firm cards tie it to sec(), which restyles cards without rebuilding them, so
  // a card survives its own call.
  std::function<void()> girdi;
  using QFrame::QFrame;

 protected:
  void enterEvent(QEnterEvent *e) override {
    QFrame::enterEvent(e);
    if (girdi) girdi();
  }
};

QLabel *rozetEtiketi(const QString &metin, R zemin, R yazi, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  l->setObjectName(QStringLiteral("rozet"));
  l->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:9px;font-size:11px;padding:1px 8px;")
                       .arg(teslim_bolge_renkleri::css(zemin), teslim_bolge_renkleri::css(yazi)));
  return l;
}

QPushButton *kucukCip(const QString &metin, bool secili, std::function<void()> f, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(QStringLiteral("cip"));
  b->setProperty("secili", secili);
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rol(b, secili ? ogeler::Rol::markaSecim : ogeler::Rol::acikCip,
              QStringLiteral("QPushButton{border-radius:12px;font-size:12px;padding:3px 10px;}"));
  QObject::connect(b, &QPushButton::clicked, b, [f = std::move(f)] { f(); });
  return b;
}

}  // namespace

namespace teslim_bolge {

// Gathers the points for the map to fit: the centre first, then firms, then places. A record
// without a position is left out, so the result can be shorter than the lists, down to empty.
std::vector<KonumNoktasi> aramaNoktalari(const std::optional<KonumNoktasi> &merkez,
                                         const QList<Json> &firmalar, const QList<Json> &yerler) {
  std::vector<KonumNoktasi> n;
  if (merkez) n.push_back(*merkez);
  for (const Json &f : firmalar)
    if (auto k = firmalar_arka::bolgeFirmasi(f).konum) n.push_back(*k);
  for (const Json &y : yerler)
    if (auto k = firmalar_arka::disYer(y).konum) n.push_back(*k);
  return n;
}

// Two firms "A1" and "B2" with three places give "2:3:A1B2"; of the places just the number counts.
// The choice is not part of the key, so moving from card to card leaves it unchanged.
QString aramaSigdirmaAnahtari(const QList<Json> &firmalar, const QList<Json> &yerler) {
  QString s =
      QString::number(firmalar.size()) + QLatin1Char(':') + QString::number(yerler.size()) + QLatin1Char(':');
  for (const Json &f : firmalar) s += firmalar_arka::bolgeFirmasi(f).kod;
  return s;
}

// Joins the previewed products with their prices and counts the rest: with 3 of 10 products
// previewed the line ends in " · +7 ürün". Without a preview the result is empty, even if the firm
// has products, and sistemKarti() then leaves the line out.
QString onizlemeSatiri(const Json &firma) {
  const firmalar_arka::BolgeFirmasi f = firmalar_arka::bolgeFirmasi(firma);
  const QList<firmalar_arka::OnizlemeUrunu> &on = f.onizleme;
  if (on.isEmpty()) return {};
  QStringList l;
  for (const firmalar_arka::OnizlemeUrunu &u : on)
    l << u.ad + QLatin1Char(' ') + teslim_hakedis_duzeni::tlYaz(Json(u.fiyat));
  QString s = l.join(QStringLiteral(" · "));
  const int n = f.urunSayisi;
  if (n > on.size()) s += QStringLiteral(" · +") + QString::number(n - on.size()) + QStringLiteral(" ürün");
  return s;
}

// Scopes other than "bagli" go out as "sistem", so "harita" does too. A text of nothing but spaces
// is sent as null and not as an empty string.
Json aramaArgumanlari(const QString &kapsam, const QString &metin, const QString &sira, int kmSiniri) {
  const QString q = metin.trimmed();
  Json a = Json::object();
  a["q"] = q.isEmpty() ? Json() : Json(json::ss(q));
  a["kapsam"] = kapsam == u"bagli" ? "bagli" : "sistem";
  a["sira"] = json::ss(sira);
  // The distance limit is for browsing: scope "sistem" without a text and with 20 sends 20, while
  // any text or another scope sends null.
  a["km_siniri"] = kapsam == u"sistem" && q.isEmpty() ? Json(kmSiniri) : Json();
  return a;
}

}  // namespace teslim_bolge

// ------------------------------------------------------------------ map

AramaHaritasi::AramaHaritasi(Sec sec, QWidget *ust) : QWidget(ust), sec_(std::move(sec)) {
  setObjectName(QStringLiteral("AramaHaritasi"));
  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 0, 0, 0);
  harita_ = new TemelHarita(420, this);
  harita_->kenarRengiAyarla(teslim_bolge_renkleri::renk(R::haritaKenar));
  harita_->enFazlaYakinlikAyarla(15);
  dz->addWidget(harita_);
}

// Replaces the whole marker layer on each call, so callers pass the full state even when just the
// choice has changed. Records without a position get no marker.
void AramaHaritasi::ayarla(const std::optional<KonumNoktasi> &merkez, const QList<Json> &firmalar,
                           const QList<Json> &yerler, const std::optional<QString> &secili) {
  // The centre may arrive late and is then passed again at each redraw. The flag lets the first
  // one through and keeps later calls from setting the start centre again.
  if (merkez && !merkezVerildi_) {
    harita_->baslangicMerkeziAyarla(*merkez);
    merkezVerildi_ = true;
  }
  std::vector<HaritaIsareti> isaretler;
  auto daire = [&](const KonumNoktasi &k, QColor dolgu, QColor kenar, double r, double kalinlik,
                   QString ipucu, std::function<void()> tikla) {
    HaritaIsareti i;
    i.nokta = k;
    // The box leaves 2 units around the circle for the outline. A chosen firm has radius 11 and
    // pen 3, so it reaches 12.5 from the middle, within the half box of 13.
    i.boyut = QSizeF(2 * r + 4, 2 * r + 4);
    i.hiza = QPointF(0.5, 0.5);
    i.ipucu = std::move(ipucu);
    dolgu.setAlphaF(0.85);
    // The values are captured by copy, because the layer paints after this call has ended.
    i.ciz = [dolgu, kenar, r, kalinlik](QPainter &p, const QRectF &kutu) {
      p.save();
      p.setRenderHint(QPainter::Antialiasing);
      p.setBrush(dolgu);
      p.setPen(QPen(kenar, kalinlik));
      p.drawEllipse(kutu.center(), r, r);
      p.restore();
    };
    i.tikla = std::move(tikla);
    isaretler.push_back(std::move(i));
  };
  if (merkez)
    daire(*merkez, teslim_bolge_renkleri::renk(R::merkez), teslim_bolge_renkleri::renk(R::merkez), 7, 2,
          QStringLiteral("Siz"), {});
  for (const Json &y : yerler) {
    const firmalar_arka::DisYer yer = firmalar_arka::disYer(y);
    const auto k = yer.konum;
    if (!k) continue;
    // The prefix must match seciliAnahtar(), or the marker would not grow along with the choice.
    const bool s = secili && *secili == QStringLiteral("o:") + yer.id;
    daire(*k, teslim_bolge_renkleri::renk(R::disYer), teslim_bolge_renkleri::renk(R::disYerKenar), s ? 9 : 6,
          s ? 3 : 1, yer.ad + QStringLiteral(" (sistem dışı)"), [this, y] {
            if (sec_) sec_(QStringLiteral("osm"), y);
          });
  }
  for (const Json &f : firmalar) {
    const firmalar_arka::BolgeFirmasi firma = firmalar_arka::bolgeFirmasi(f);
    const auto k = firma.konum;
    if (!k) continue;
    const bool s = secili && *secili == QStringLiteral("s:") + firma.kod;
    QString ipucu = firma.ad;
    if (!firma.puan.isEmpty()) ipucu += QStringLiteral(" · ") + firma.puan;
    daire(*k, teslim_bolge_renkleri::renk(R::firma), teslim_bolge_renkleri::renk(R::firmaKenar), s ? 11 : 8,
          s ? 3 : 2, ipucu, [this, f] {
            if (sec_) sec_(QStringLiteral("sistem"), f);
          });
  }
  // Counted before the move into the layer, after which the list's size can't be relied on.
  isaretSayisi_ = int(isaretler.size());
  harita_->katmanlarAyarla({std::make_shared<IsaretKatmani>(std::move(isaretler))});
  std::vector<KonumNoktasi> n = teslim_bolge::aramaNoktalari(merkez, firmalar, yerler);
  // A single point spans no area to fit, so fewer than two are passed as none.
  if (n.size() < 2) n.clear();
  harita_->odakAyarla(std::move(n), teslim_bolge::aramaSigdirmaAnahtari(firmalar, yerler));
}

// --------------------------------------------------------------- search

BolgeArama::BolgeArama(QString kod, QString ad, QString kapsam, std::function<void(QString)> firmaAc,
                       std::function<void()> yenile, QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      ad_(std::move(ad)),
      kapsam_(std::move(kapsam)),
      firmaAc_(std::move(firmaAc)),
      yenile_(std::move(yenile)) {
  // The order of the steps below counts: alan_ and a first cubuk_ must exist before cubukCiz(),
  // and the message and result layouts before ciz() and sonuclariCiz().
  setObjectName(QStringLiteral("BolgeArama"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kutu = new QFrame(this);
  kutu->setObjectName(QStringLiteral("aramaKutusu"));
  ogeler::rol(kutu, Rol::kart, QStringLiteral("border-radius:12px;"));
  dis->addWidget(kutu);
  auto *dz = new QVBoxLayout(kutu);
  dz->setContentsMargins(16, 16, 16, 16);
  dz->setSpacing(12);
  mesajlar_ = new QVBoxLayout;
  mesajlar_->setSpacing(6);
  dz->addLayout(mesajlar_);

  alan_ = new QLineEdit(kutu);
  alan_->setObjectName(QStringLiteral("aramaMetni"));
  alan_->setFixedWidth(288);
  alan_->setPlaceholderText(kapsam_ == u"bagli"
                                ? QStringLiteral("Bağlı firmalarda ürün ya da firma ara")
                                : QStringLiteral("Ürün ya da firma adı (ör. pirinç, Anadolu Gıda)"));
  connect(alan_, &QLineEdit::returnPressed, this, [this] { aramaBaslat(); });
  // Shows or hides the two web buttons from 2 characters on without rebuilding the bar, so typing
  // is not disturbed. Outside "harita" the bar has no such buttons and findChild() gives null.
  connect(alan_, &QLineEdit::textChanged, this, [this] {
    const bool goster = alan_->text().trimmed().size() >= 2;
    for (const char *ad : {"haritadaAra", "webdenSec"})
      if (auto *w = cubuk_ ? cubuk_->findChild<QWidget *>(QString::fromLatin1(ad)) : nullptr)
        w->setVisible(goster);
  });
  // An empty widget that holds the bar's place in the layout until cubukCiz() swaps the real bar
  // in.
  cubuk_ = new QWidget(kutu);
  dz->addWidget(cubuk_);
  durumEtiketi_ = new QLabel(kutu);
  durumEtiketi_->setObjectName(QStringLiteral("durumSatiri"));
  ogeler::rol(durumEtiketi_, Rol::ikincil, QStringLiteral("font-size:12px;"));
  durumEtiketi_->hide();
  dz->addWidget(durumEtiketi_);

  auto *govde = new QBoxLayout(QBoxLayout::TopToBottom);
  govde->setSpacing(12);
  dz->addLayout(govde);
  if (kapsam_ == u"harita") {
    harita_ = new AramaHaritasi([this](const QString &tur, const Json &k) { sec(tur, k); }, kutu);
    // Measured once, while building: from a window width of 1280 on, map and cards stand side by
    // side at 6 to 5, below that one above the other. A later resize does not change it, and no
    // active window counts as narrow.
    const QWidget *pencere = QApplication::activeWindow();
    const bool genis = pencere && pencere->width() >= 1280;
    govde->setDirection(genis ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    govde->addWidget(harita_, 6, Qt::AlignTop);
  }
  auto *sutun = new QVBoxLayout;
  sutun->setSpacing(8);
  disKartYeri_ = new QVBoxLayout;
  sutun->addLayout(disKartYeri_);
  sonucYeri_ = new QVBoxLayout;
  sonucYeri_->setSpacing(8);
  sutun->addLayout(sonucYeri_);
  sutun->addStretch(1);
  govde->addLayout(sutun, 5);

  cubukCiz();
  ciz();
  sonuclariCiz();
  // The coroutine outlives this local lambda, so the lambda captures nothing and takes its data as
  // parameters: those are copied into the coroutine's frame, while captures would go with the
  // lambda.
  auto merkez = [](QPointer<BolgeArama> ben, QString kod) -> QCoro::Task<> {
    const std::optional<Konum> m = co_await teslim_firma::merkezGetir(kod);
    if (!ben || !m) co_return;
    // The centre may come after the first results, so they are drawn again to put it on the map.
    // Without an answer merkez_ stays empty and ara() leaves out the OpenStreetMap search.
    ben->merkez_ = KonumNoktasi{m->lat, m->lng};
    ben->sonuclariCiz();
  };
  bilesenler::arkada(merkez(QPointer(this), kod_), this);
  // The field is still empty here: "harita" ends in the hint to type something, while the other
  // scopes send a search right away.
  aramaBaslat();
}

// The prefix keeps a firm code and a place id of the same characters apart: "7" becomes "s:7" for
// a firm and "o:7" for a place. No value means no choice.
std::optional<QString> BolgeArama::seciliAnahtar() const {
  if (!secim_) return std::nullopt;
  if (secim_->first == u"sistem")
    return QStringLiteral("s:") + firmalar_arka::bolgeFirmasi(secim_->second).kod;
  return QStringLiteral("o:") + firmalar_arka::disYer(secim_->second).id;
}

void BolgeArama::aramaBaslat() { bilesenler::arkada(ara(), this); }

// Runs a writing call with the firm's own code added to the arguments. The result is empty if the
// call gave nothing. Without a success text the earlier success message is left standing.
QCoro::Task<std::optional<Json>> BolgeArama::cagir(teslim_firma::Yordam yordam, Json arg,
                                                   std::optional<QString> basari) {
  QPointer<BolgeArama> ben(this);
  hata_.clear();
  if (basari) basari_.clear();
  ciz();
  Json tam = teslim_firma::fIlkArgumanlar(kod_, arg);
  std::optional<Json> c = co_await teslim_firma::yaz(ben, yordam, std::move(tam));
  // Leaves without touching a member, so nothing is announced as done.
  if (!c) co_return std::nullopt;
  if (basari) basari_ = *basari;
  ciz();
  co_return c;
}

QCoro::Task<> BolgeArama::ara() {
  QPointer<BolgeArama> ben(this);
  // Counted up before the return for short texts, so that emptying the field also makes a search
  // still on its way count as old.
  const quint64 no = ++aramaNo_;
  const QString metin = alan_->text().trimmed();
  secim_.reset();
  const bool harita = kapsam_ == u"harita";
  // On the map a search needs 2 characters. No results together with no error is the state in
  // which sonuclariCiz() shows its hint, so both are cleared. The other scopes search with an
  // empty text too.
  if (harita && metin.size() < 2) {
    sonuclar_.reset();
    aramaHatasi_.clear();
    sonuclariCiz();
    co_return;
  }
  // The old cards stay up until the answer comes, but the highlight and the outside place's card
  // go at once with the choice.
  secimiUygula();
  hata_.clear();
  ciz();
  Json arg = teslim_bolge::aramaArgumanlari(kapsam_, metin, sira_, km_);
  Json tam = teslim_firma::fIlkArgumanlar(kod_, arg);
  const teslim_firma::RpcSonucu s =
      co_await teslim_firma::rpcDene(&firmalar_arka::bolgeFirmaAra, std::move(tam));
  // An older search that answers after a newer one was sent is dropped.
  if (!ben || no != aramaNo_) co_return;
  // A failed search shows its failure where the results go, never "no
  // firm".
  aramaHatasi_ = s.hata.value_or(QString());
  if (s.hata)
    sonuclar_.reset();
  else
    sonuclar_ = bListe(s.veri);
  // The outside search works around merkez_, so it is left out while that is empty. The firms
  // found are drawn before it starts and need not wait for the slower of the two answers.
  if (harita && disArama_ && metin.size() >= 2 && merkez_) {
    durum_ = QStringLiteral("OpenStreetMap'te aranıyor…");
    sonuclariCiz();
    ciz();
    const KonumNoktasi m = *merkez_;
    const std::optional<Json> y = co_await osm_arama::ara(metin, m.lat, m.lng);
    // Asked again after the second wait: the widget may be gone, or a newer search may have stored
    // its own results.
    if (!ben || no != aramaNo_) co_return;
    yerler_ = y ? bListe(*y) : QList<Json>();
    // No answer and an empty answer get different texts. With places found the text is empty, and
    // ciz() hides the line.
    durum_ = !y                  ? QStringLiteral("OpenStreetMap'e şu an ulaşılamıyor.")
             : yerler_.isEmpty() ? QStringLiteral("OpenStreetMap'te bulunamadı.")
                                 : QString();
  } else {
    yerler_.clear();
  }
  sonuclariCiz();
  ciz();
}

// The record is renewed even when the key is the same, but the redraw is saved, so moving the
// pointer back onto the chosen card does not rebuild the map's markers.
void BolgeArama::sec(const QString &tur, const Json &kayit) {
  const std::optional<QString> once = seciliAnahtar();
  secim_ = std::make_pair(tur, kayit);
  if (seciliAnahtar() == once) return;
  secimiUygula();
}

// katalog_ holds one code, so at most one firm's catalogue is open: with "A" open, "B" switches to
// "B", and "B" again leaves none.
void BolgeArama::katalogDegistir(const QString &kod) {
  katalog_ = katalog_ == kod ? std::nullopt : std::optional<QString>(kod);
  if (katalogWidget_) bilesenler::cikarSonraSil(katalogWidget_);
  sonuclariCiz();
}

// Same toggle as katalogDegistir(), for the request form. The two codes are independent, so one
// card can show both.
void BolgeArama::talepDegistir(const QString &kod) {
  talep_ = talep_ == kod ? std::nullopt : std::optional<QString>(kod);
  if (talepWidget_) bilesenler::cikarSonraSil(talepWidget_);
  sonuclariCiz();
}

// The sorting is part of the request and not done here, so a new search is needed. The bar is
// rebuilt first to mark the chosen chip at once.
void BolgeArama::siraSec(const QString &sira) {
  sira_ = sira;
  cubukCiz();
  aramaBaslat();
}

void BolgeArama::kmSec(int km) {
  km_ = km;
  cubukCiz();
  aramaBaslat();
}

// Starts no search: the new value takes effect at the next ara().
void BolgeArama::disAramaAyarla(bool acik) {
  disArama_ = acik;
  cubukCiz();
}

void BolgeArama::baglantiIste(const Json &firma) { bilesenler::arkada(baglantiIsteGorevi(firma), this); }

// The record comes by value, because the card it was taken from may be replaced while the call
// waits.
QCoro::Task<> BolgeArama::baglantiIsteGorevi(Json firma) {
  QPointer<BolgeArama> ben(this);
  const firmalar_arka::BolgeFirmasi f = firmalar_arka::bolgeFirmasi(firma);
  Json arg = json::nesne("numara", json::ss(f.kod));
  std::optional<QString> basari = f.ad + QStringLiteral(" firmasına bağlantı isteği gönderildi.");
  const std::optional<Json> v = co_await cagir(firma_listesi::ekle, std::move(arg), basari);
  if (!ben || !v) co_return;
  // The page reloads its own firm list, then the search runs again so that the card shows the new
  // state. The success text survives this, because ara() clears hata_ and not basari_.
  if (yenile_) yenile_();
  co_await ara();
}

// Redraws the messages and the status line and leaves bar and results alone, so the contact
// buttons on a card can report through it without the cards being rebuilt under them.
void BolgeArama::ciz() {
  bilesenler::duzeniBosalt(mesajlar_);
  if (!hata_.isEmpty()) mesajlar_->addWidget(teslim_ortak::hataKutusu(hata_, this));
  if (!basari_.isEmpty()) {
    auto *b = new QLabel(basari_, this);
    b->setObjectName(QStringLiteral("basariKutusu"));
    b->setWordWrap(true);
    // The text can carry a firm's name, so it is shown plain and not read as markup.
    b->setTextFormat(Qt::PlainText);
    ogeler::rol(b, Rol::basariKutusu, QStringLiteral("font-size:13px;padding:8px 12px;border-radius:6px;"));
    mesajlar_->addWidget(b);
  }
  durumEtiketi_->setText(durum_);
  durumEtiketi_->setVisible(!durum_.isEmpty());
  Q_EMIT cizildi();
}

void BolgeArama::cubukCiz() {
  // The field is lifted out before the old bar goes, since as a child it would be destroyed with
  // it. This way the typed text outlives each rebuild.
  alan_->hide();
  alan_->setParent(this);
  QWidget *eski = cubuk_;
  cubuk_ = new QWidget(eski->parentWidget());
  // replaceWidget() hands the old bar's layout item over to the caller, hence the delete. If
  // nothing was replaced it returns null, and deleting null does nothing.
  if (auto *l = eski->parentWidget()->layout()) delete l->replaceWidget(eski, cubuk_);
  bilesenler::cikarSonraSil(eski);
  auto *akis = new ogeler::AkisDuzeni(cubuk_, 8);
  akis->addWidget(alan_);
  alan_->show();
  auto *ara = new QPushButton(QStringLiteral("Ara"), cubuk_);
  ara->setObjectName(QStringLiteral("ara"));
  ogeler::rol(ara, Rol::birincil, QStringLiteral("font-size:13px;padding:4px 12px;"));
  connect(ara, &QPushButton::clicked, this, [this] { aramaBaslat(); });
  akis->addWidget(ara);
  // The same scope in which aramaArgumanlari() sends the limit, and there just while the field is
  // empty.
  if (kapsam_ == u"sistem") {
    auto *e = new QLabel(QStringLiteral("en çok "), cubuk_);
    ogeler::rol(e, Rol::ikincil);
    akis->addWidget(e);
    for (int km : {5, 10, 20, 50}) {
      auto *c = kucukCip(
          QString::number(km) + QStringLiteral(" km"), km == km_, [this, km] { kmSec(km); }, cubuk_);
      c->setObjectName(QStringLiteral("km") + QString::number(km));
      akis->addWidget(c);
    }
  }
  const std::pair<const char *, const char *> siralar[] = {{"yakin", "En yakın"}, {"puan", "En yüksek puan"}};
  for (const auto &[anahtar, etiket] : siralar) {
    const QString a = QString::fromLatin1(anahtar);
    auto *c = kucukCip(
        QString::fromUtf8(etiket), sira_ == a, [this, a] { siraSec(a); }, cubuk_);
    c->setObjectName(QStringLiteral("sira_") + a);
    akis->addWidget(c);
  }
  if (kapsam_ == u"harita") {
    auto *k = new QCheckBox(QStringLiteral("Sistem dışı dükkânlar (OpenStreetMap)"), cubuk_);
    k->setObjectName(QStringLiteral("disArama"));
    // Set before the handler is connected, so that building the bar does not run it.
    k->setChecked(disArama_);
    connect(k, &QCheckBox::toggled, this, [this](bool a) { disArama_ = a; });
    akis->addWidget(k);
    // The 2-character rule of the textChanged handler has to be applied here too, as a rebuilt bar
    // gets no text change.
    const bool goster = alan_->text().trimmed().size() >= 2;
    auto *g = new QPushButton(QStringLiteral("Google Haritalar'da ara ↗"), cubuk_);
    g->setObjectName(QStringLiteral("haritadaAra"));
    ogeler::rol(g, Rol::sonukBaglanti, QStringLiteral("text-decoration:underline;font-size:12px;"));
    // The address is put together at the click, so it carries the text of that moment and not the
    // one from when the bar was built.
    connect(g, &QPushButton::clicked, this,
            [this] { teslim_bolge::acBekleme(teslim_bolge::haritadaAraAdresi(alan_->text().trimmed())); });
    g->setVisible(goster);
    akis->addWidget(g);
    auto *w = new QPushButton(QStringLiteral("Webden seç ↗"), cubuk_);
    w->setObjectName(QStringLiteral("webdenSec"));
    ogeler::rol(w, Rol::sessiz, QStringLiteral("font-size:12px;padding:2px 10px;border-radius:10px;"));
    connect(w, &QPushButton::clicked, this,
            [this] { teslim_bolge::acBekleme(teslim_bolge::webdeAraAdresi(alan_->text().trimmed())); });
    w->setVisible(goster);
    akis->addWidget(w);
  }
}

// The card is made without a parent and adopted by the list's layout in sonuclariCiz(). It holds
// no state of its own: what is unfolded comes from katalog_ and talep_, so a rebuilt card looks
// the same.
QWidget *BolgeArama::sistemKarti(const Json &f) {
  const firmalar_arka::BolgeFirmasi firma = firmalar_arka::bolgeFirmasi(f);
  const QString kod = firma.kod;
  const QString ad = firma.ad;
  auto *kart = new GirisliKart;
  kart->setObjectName(QStringLiteral("firmaKarti"));
  // secimiUygula() recognises the chosen card by this property, in the form that seciliAnahtar()
  // gives.
  kart->setProperty("anahtar", QStringLiteral("s:") + kod);
  kart->girdi = [this, f] { sec(QStringLiteral("sistem"), f); };
  auto *dz = new QVBoxLayout(kart);
  dz->setContentsMargins(12, 8, 12, 8);
  dz->setSpacing(4);
  auto *ust = new QHBoxLayout;
  auto *baslik = new QWidget(kart);
  auto *akis = new ogeler::AkisDuzeni(baslik, 6);
  auto *adE = new QLabel(ad, baslik);
  adE->setObjectName(QStringLiteral("firmaAdi"));
  adE->setTextFormat(Qt::PlainText);
  ogeler::rol(adE, Rol::metin, QStringLiteral("font-weight:700;"));
  akis->addWidget(adE);
  if (firma.km) {
    // The distance is text with a decimal point, shown with a comma: "3.4" becomes "3,4".
    QString t = *firma.km;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    auto *e = new QLabel(t + QStringLiteral(" km"), baslik);
    e->setObjectName(QStringLiteral("mesafe"));
    ogeler::rol(e, Rol::ikincil, QStringLiteral("font-size:12px;"));
    akis->addWidget(e);
  }
  if (!firma.puan.isEmpty()) {
    auto *e = new QLabel(firma.puan, baslik);
    e->setObjectName(QStringLiteral("puan"));
    e->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(teslim_bolge_renkleri::css(R::amber)));
    akis->addWidget(e);
  }
  const QString durum = firma.durum;
  if (durum == u"bagli")
    akis->addWidget(rozetEtiketi(QStringLiteral("Bağlı"), R::bagliZemin, R::bagliYazi, baslik));
  if (durum == u"istek") {
    auto *e = new QLabel(QStringLiteral("bağlantı onayı bekliyor"), baslik);
    e->setObjectName(QStringLiteral("onayBekliyor"));
    ogeler::rol(e, Rol::ikincil, QStringLiteral("font-size:12px;"));
    akis->addWidget(e);
  }
  if (firma.tedarikci)
    akis->addWidget(rozetEtiketi(QStringLiteral("Tedarikçim"), R::griZemin, R::griYazi, baslik));
  if (firma.arac)
    akis->addWidget(rozetEtiketi(QStringLiteral("Araç kiralama"), R::aracZemin, R::aracYazi, baslik));
  if (firma.kurye)
    akis->addWidget(rozetEtiketi(QStringLiteral("Kurye / şoför"), R::kuryeZemin, R::kuryeYazi, baslik));
  if (firma.havuz)
    akis->addWidget(rozetEtiketi(QStringLiteral("Ortak havuz"), R::havuzZemin, R::havuzYazi, baslik));
  ust->addWidget(baslik, 1);
  const int n = firma.urunSayisi;
  if (n > 0) {
    // The same button opens and closes; its wording follows katalog_, which is why
    // katalogDegistir() redraws the results.
    auto *l = new QPushButton(katalog_ == kod
                                  ? QStringLiteral("Ürünleri gizle")
                                  : QStringLiteral("Ürünleri gör (") + QString::number(n) + QLatin1Char(')'),
                              kart);
    l->setObjectName(QStringLiteral("urunleriGor"));
    ogeler::rol(l, Rol::baglanti, QStringLiteral("text-decoration:underline;font-size:12px;"));
    connect(l, &QPushButton::clicked, this, [this, kod] { katalogDegistir(kod); });
    ust->addWidget(l, 0, Qt::AlignTop);
  }
  dz->addLayout(ust);
  const QString on = teslim_bolge::onizlemeSatiri(f);
  if (!on.isEmpty()) {
    auto *e = new QLabel(on, kart);
    e->setObjectName(QStringLiteral("onizleme"));
    e->setWordWrap(true);
    e->setTextFormat(Qt::PlainText);
    ogeler::rol(e, Rol::ikincil, QStringLiteral("font-size:12px;"));
    dz->addWidget(e);
  }
  dz->addSpacing(2);
  UlasmaDugmeleri::Hedef h;
  h.isletmeKodu = kod_;
  h.isletmeAdi = ad_;
  h.ad = ad;
  h.kod = kod;
  h.telefon = firma.telefon;
  h.whatsapp = firma.whatsapp;
  h.site = firma.site;
  h.bagli = durum == u"bagli";
  h.urunVar = n > 0;
  // For a linked firm the action opens the firm through firmaAc_; for another it unfolds or folds
  // the request form in this card.
  std::function<void()> siparis = h.bagli ? std::function<void()>([this, kod] {
    if (firmaAc_) firmaAc_(kod);
  })
                                          : std::function<void()>([this, kod] { talepDegistir(kod); });
  std::function<void()> baglanti;
  // Stays an empty function unless the record has baglantiYok set, so a firm that is already
  // linked or asked need not be handled here.
  if (firma.baglantiYok) baglanti = [this, f] { baglantiIste(f); };
  dz->addWidget(new UlasmaDugmeleri(
      h, siparis, baglanti,
      [this](const QString &m) {
        basari_ = m;
        ciz();
      },
      kart));
  if (katalog_ == kod) {
    // A catalogue kept from the last drawing is put back into the new card and keeps its state. It
    // was hidden while parked, hence show(). If the firm is not among the new results, no card
    // takes it up and it stays hidden.
    if (!katalogWidget_) katalogWidget_ = new Katalog(kod_, kod);
    dz->addSpacing(2);
    dz->addWidget(katalogWidget_);
    katalogWidget_->show();
  }
  if (talep_ == kod) {
    if (!talepWidget_) talepWidget_ = new UrunTalebi(kod_, kod);
    dz->addWidget(talepWidget_);
    talepWidget_->show();
  }
  return kart;
}

QWidget *BolgeArama::disKart(const Json &kayit) {
  const firmalar_arka::DisYer y = firmalar_arka::disYer(kayit);
  auto *kart = new QFrame;
  kart->setObjectName(QStringLiteral("disKart"));
  ogeler::rol(kart, Rol::kart, QStringLiteral("border-radius:8px;"));
  auto *dz = new QVBoxLayout(kart);
  dz->setContentsMargins(12, 12, 12, 12);
  dz->setSpacing(6);
  auto *ust = new QWidget(kart);
  auto *akis = new ogeler::AkisDuzeni(ust, 6);
  auto *ad = new QLabel(y.ad, ust);
  ad->setTextFormat(Qt::PlainText);
  ogeler::rol(ad, Rol::metin, QStringLiteral("font-weight:700;"));
  akis->addWidget(ad);
  auto *tur = new QLabel(y.tur + QStringLiteral(" · sistem dışı (OpenStreetMap)"), ust);
  tur->setTextFormat(Qt::PlainText);
  ogeler::rol(tur, Rol::ikincil, QStringLiteral("font-size:12px;"));
  akis->addWidget(tur);
  dz->addWidget(ust);
  // The fields for code, WhatsApp, link and products keep their defaults, and both actions are
  // passed empty, because the place is no firm of the system that could be ordered from or linked.
  UlasmaDugmeleri::Hedef h;
  h.isletmeKodu = kod_;
  h.isletmeAdi = ad_;
  h.ad = y.ad;
  h.telefon = y.telefon;
  h.site = y.site;
  dz->addWidget(new UlasmaDugmeleri(
      h, {}, {},
      [this](const QString &m) {
        basari_ = m;
        ciz();
      },
      kart));
  // The invitation goes out as a WhatsApp link, so it takes a phone number, and one for which
  // sabitHat() holds gets no button.
  const QString tel = y.telefonYazisi;
  if (!tel.isEmpty() && !teslim_bolge::sabitHat(tel)) {
    auto *d = new QPushButton(QStringLiteral("Velnora İşletme'ye davet et"), kart);
    d->setObjectName(QStringLiteral("davetEt"));
    ogeler::rol(d, Rol::baglanti, QStringLiteral("text-decoration:underline;text-align:left;"));
    const QString mesaj = QStringLiteral("Merhaba, ") + ad_ +
                          QStringLiteral(
                              " olarak siparişlerimizi Velnora İşletme üzerinden vermek istiyoruz. "
                              "Ücretsiz kayıt olursanız siparişlerimiz doğrudan ekranınıza düşer: ") +
                          ayarlar::webAdresi() + QStringLiteral("/kayit");
    connect(d, &QPushButton::clicked, this, [tel, mesaj] {
      teslim_bolge::acBekleme(teslim_bolge::whatsappBaglantisi(teslim_bolge::waNo(tel), mesaj));
    });
    dz->addWidget(d, 0, Qt::AlignLeft);
  }
  return kart;
}

// Both widgets must be moved out before sonucYeri_ is emptied, as they sit inside cards that go
// with it.
void BolgeArama::sonuclariCiz() {
  if (katalogWidget_) {
    katalogWidget_->hide();
    katalogWidget_->setParent(this);
  }
  if (talepWidget_) {
    talepWidget_->hide();
    talepWidget_->setParent(this);
  }
  bilesenler::duzeniBosalt(sonucYeri_);
  const bool harita = kapsam_ == u"harita";
  auto bilgi = [this](const QString &m) {
    auto *l = new QLabel(m, this);
    l->setObjectName(QStringLiteral("sonucBilgisi"));
    l->setWordWrap(true);
    ogeler::rol(l, Rol::ikincil);
    sonucYeri_->addWidget(l);
  };
  // A missing value means no answer, an empty list means an answer without firms. On the map no
  // answer and no error gives the hint; an error or an empty list gives the status widget with a
  // retry; a filled list gives the cards.
  if (!sonuclar_ && harita && aramaHatasi_.isEmpty()) {
    bilgi(QStringLiteral("Firma ya da ürün adı yazıp Ara'ya basın."));
  } else if (!sonuclar_ || sonuclar_->isEmpty()) {
    auto *o = new OkumaDurumu(nullptr, this);
    o->setObjectName(QStringLiteral("sonucDurumu"));
    o->kenarlariAyarla(0, 0, 0, 0);
    o->yenidenDenemeAyarla([this] { aramaBaslat(); });
    if (sonuclar_)
      o->bos(kapsam_ == u"bagli" ? QStringLiteral("Bağlı firma ya da sistemdeki tedarikçi yok.")
                                 : QStringLiteral("Velnora İşletme'de bu aramaya uyan firma yok."));
    else if (!aramaHatasi_.isEmpty())
      o->hata(aramaHatasi_);
    sonucYeri_->addWidget(o);
  } else {
    auto *liste = new QFrame(this);
    liste->setObjectName(QStringLiteral("sonucListesi"));
    ogeler::rol(liste, Rol::kart, QStringLiteral("border-radius:8px;"));
    auto *ld = new QVBoxLayout(liste);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(0);
    for (int i = 0; i < sonuclar_->size(); ++i) {
      // The line goes between cards: 3 cards get 2 lines, a single one none.
      if (i > 0) {
        auto *c = new QFrame(liste);
        c->setFrameShape(QFrame::HLine);
        ogeler::rol(c, Rol::ikincil);
        ld->addWidget(c);
      }
      ld->addWidget(sistemKarti((*sonuclar_)[i]));
    }
    // On the map page the list scrolls within 420, so a long answer does not push the outside
    // places far down. In the other scopes it takes its full height.
    if (harita) {
      auto *k = bilesenler::kaydirmaAlani(this);
      k->setMaximumHeight(420);
      k->setWidget(liste);
      sonucYeri_->addWidget(k);
    } else {
      sonucYeri_->addWidget(liste);
    }
  }
  // Does not depend on the firms' answer: places are listed even if that search failed or found
  // nothing.
  if (harita && !yerler_.isEmpty()) {
    auto *liste = new QFrame(this);
    liste->setObjectName(QStringLiteral("disListe"));
    ogeler::rol(liste, Rol::kart, QStringLiteral("border-radius:8px;border-width:2px;"));
    auto *ld = new QVBoxLayout(liste);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(0);
    for (const Json &y : std::as_const(yerler_)) {
      const firmalar_arka::DisYer yer = firmalar_arka::disYer(y);
      auto *s = new QFrame(liste);
      s->setObjectName(QStringLiteral("disYer"));
      s->setProperty("anahtar", QStringLiteral("o:") + yer.id);
      auto *sd = new QHBoxLayout(s);
      sd->setContentsMargins(12, 6, 12, 6);
      auto *ad = new QPushButton(yer.ad, s);
      ad->setObjectName(QStringLiteral("yerAdi"));
      ogeler::rol(ad, Rol::duz, QStringLiteral("font-size:13px;font-weight:500;text-align:left;"));
      // The handler keeps its own copy of the record, since y refers into yerler_, which the next
      // search replaces.
      connect(ad, &QPushButton::clicked, this, [this, y] { sec(QStringLiteral("osm"), y); });
      sd->addWidget(ad);
      QString alt = yer.tur;
      if (!yer.telefonYazisi.isEmpty()) alt += QStringLiteral(" · ") + yer.telefonYazisi;
      auto *t = new QLabel(alt, s);
      t->setTextFormat(Qt::PlainText);
      ogeler::rol(t, Rol::ikincil, QStringLiteral("font-size:12px;"));
      sd->addWidget(t, 1);
      ld->addWidget(s);
    }
    sonucYeri_->addSpacing(8);
    sonucYeri_->addWidget(liste);
  }
  // Has to come last: the new cards and rows carry no highlight yet, and the map takes its markers
  // from the same lists.
  secimiUygula();
}

// Brings cards, rows, the outside place's card and the map into line with secim_. It changes
// styles and rebuilds no firm card, so it can run while the pointer is entering one.
void BolgeArama::secimiUygula() {
  const std::optional<QString> a = seciliAnahtar();
  for (auto *k : findChildren<QFrame *>(QStringLiteral("firmaKarti"))) {
    const bool s = a && k->property("anahtar").toString() == *a;
    // The rule names the object because a QLabel is a QFrame too: a plain QFrame rule would also
    // colour the labels inside the card. An empty sheet takes the highlight away.
    k->setStyleSheet(
        s ? QStringLiteral("QFrame#firmaKarti{background:%1;}").arg(teslim_bolge_renkleri::css(R::seciliKart))
          : QString());
  }
  for (auto *k : findChildren<QFrame *>(QStringLiteral("disYer"))) {
    const bool s = a && k->property("anahtar").toString() == *a;
    k->setStyleSheet(
        s ? QStringLiteral("QFrame#disYer{background:%1;}").arg(teslim_bolge_renkleri::css(R::seciliSatir))
          : QString());
  }
  // The detail card is made for a chosen outside place alone, as a firm already has its full card
  // in the list.
  bilesenler::duzeniBosalt(disKartYeri_);
  if (secim_ && secim_->first == u"osm") {
    disKartYeri_->addWidget(disKart(secim_->second));
    disKartYeri_->addSpacing(8);
  }
  // harita_ is made in the "harita" scope alone, hence the test. A missing answer is passed as an
  // empty list, so the centre and any places can still be shown.
  if (harita_) harita_->ayarla(merkez_, sonuclar_.value_or(QList<Json>()), yerler_, a);
}
