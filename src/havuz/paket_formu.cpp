/*
 * Builds the forms that enter or edit a package, and turns what was typed into the values that are
 * sent. In the new-package form the picker writes the products and the amount into plain fields;
 * on "Ekle" girdi() takes a snapshot of the fields, ekle() checks it, and alanHaritasi() makes the
 * JSON for the write. The broker dialog and the edit dialog load their data first and open
 * afterwards. Widgets can be closed during a wait, so the coroutines hold a QPointer and test it
 * before they touch a widget again.
 */
#include "havuz/paket_formu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSet>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "siparis/siparis_arka.h"
#include "tema/tema.h"
#include "veri/havuz_siparisi.h"
#include "veri/osm_arama.h"
#include "veri/paketler_islem.h"
#include "veri/urunler.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace paket_formu {

// Reads a typed amount, with a comma or a point as the decimal sign: "12,50" becomes "12.50" and
// then the number 12.5, while "12" stays an integer in the JSON. Empty text, and text with two
// separators such as "1.250,50", match neither pattern and give nullopt, which the callers here
// turn into 0.
std::optional<Json> tutarSayisi(const QString &metin) {
  QString t = metin;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  t = t.trimmed();
  static const QRegularExpression tam(QStringLiteral("^[+-]?[0-9]+$"));
  static const QRegularExpression ondalik(
      QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
  if (tam.match(t).hasMatch()) {
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Digits too many for 64 bits fall through to the decimal pattern, which accepts plain digits
    // as well, and are then sent as a double.
    if (ok) return Json(n);
  }
  if (!ondalik.match(t).hasMatch()) return std::nullopt;
  bool ok = false;
  const double d = t.toDouble(&ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  return Json(d);
}

// Writes two decimals and then drops closing zeros, but keeps one digit after the point: 12.5 goes
// "12.50" to "12.5", 12 goes "12.00" to "12.0", and 12.34 stays. The point is fine for the amount
// field, since tutarSayisi() reads both signs.
QString tutarMetni(double toplam) {
  QString t = QString::number(toplam, 'f', 2);
  while (t.endsWith(QLatin1Char('0')) && !t.endsWith(QStringLiteral(".0"))) t.chop(1);
  return t;
}

// Marks a payment kind as paid online by a prefix: "Nakit" becomes "Online Nakit", and no kind at
// all becomes "Online Ödeme". A kind that already begins with "online", in any letter case, is
// returned as it is, so the prefix is not doubled.
QString odemeTuru(bool onlineOdendi, const QString &odeme) {
  if (!onlineOdendi || odeme.toLower().startsWith(QStringLiteral("online"))) return odeme;
  return odeme.isEmpty() ? QStringLiteral("Online Ödeme") : QStringLiteral("Online ") + odeme;
}

// Tells the user beforehand what odemeTuru() will make of the choice, so the two tests must change
// together. With "Nakit" the hint names "Online Nakit"; with no kind, or one that is online
// already, it says only that nothing is collected at the door.
QString onlineEki(bool onlineOdendi, const QString &odeme) {
  if (!onlineOdendi) return QString();
  if (!odeme.isEmpty() && !odeme.toLower().startsWith(QStringLiteral("online")))
    return QStringLiteral(" (Online ") + odeme + QStringLiteral(" olarak kaydedilir; kapıda tahsil edilmez)");
  return QStringLiteral(" (kapıda tahsil edilmez)");
}

// Gives the pick-up kinds as pairs of key and label. The profile's list can only switch on the
// kinds from the fourth onwards: with just "kargo" in it the result is iade, iptal, degisiklik and
// kargo. Without a profile, or without a list in it, the whole table is offered.
QList<QPair<QString, QString>> alimTurleri(const std::optional<Json> &profil) {
  static const QList<QPair<QString, QString>> hepsi = {
      {QStringLiteral("iade"), QStringLiteral("Alım · İade")},
      {QStringLiteral("iptal"), QStringLiteral("Alım · İptal")},
      {QStringLiteral("degisiklik"), QStringLiteral("Alım · Değişiklik")},
      {QStringLiteral("hizmet"), QStringLiteral("Alım · Hizmet")},
      {QStringLiteral("kargo"), QStringLiteral("Alım · Kargo")},
      {QStringLiteral("depozito"), QStringLiteral("Alım · Depozito")},
  };
  const std::optional<QStringList> alim = profil ? havuz_arka::alimListesi(*profil) : std::nullopt;
  if (!alim) return hepsi;
  const QSet<QString> acik(alim->cbegin(), alim->cend());
  QList<QPair<QString, QString>> l;
  // The first three entries pass by their position, so a new kind put among them would be offered
  // whatever the profile says. The result keeps the table's order, not that of the profile's list.
  for (int i = 0; i < hepsi.size(); ++i)
    if (i < 3 || acik.contains(hepsi[i].first)) l.append(hepsi[i]);
  return l;
}

QString alimCipi(const QString &etiket) {
  QString t = etiket;
  const int i = t.indexOf(QStringLiteral("Alım · "));
  // 7 is the length of the mark "Alım · ", both spaces counted: "Alım · İade" becomes "Alım:
  // İade". A label without the mark comes back unchanged.
  if (i >= 0) t.replace(i, 7, QStringLiteral("Alım: "));
  return t;
}

// Turns the raw snapshot into the fields of the write; trimming happens here and not in girdi(). A
// text missing from the map is read as empty, so its key is written all the same, and an amount
// that cannot be read goes as 0.
Json alanHaritasi(const YeniPaketGirdisi &g) {
  Json m = Json::object();
  for (const char *k : {"adisyonNo", "musteriAdi", "telefon", "platform", "adres", "urunler", "aciklama"})
    m[k] = json::ss(g.metinler.value(QString::fromLatin1(k)).trimmed());
  m["genelToplam"] = tutarSayisi(g.tutar).value_or(Json(0));
  m["odemeTuru"] = json::ss(odemeTuru(g.online, g.odeme));
  m["esya"] = g.esya;
  m["aracGerekli"] = json::ss(g.arac);
  // The pick-up keys exist only when a separate pick-up was chosen. The responsibility flag is
  // written as true without a test, because the input struct is filled by a form whose ekle() has
  // already refused an unticked box; another caller must make sure of that consent itself.
  if (g.ayriAlis) {
    m["alisAdresi"] = json::ss(g.metinler.value(QStringLiteral("alisAdresi")).trimmed());
    m["alisTelefon"] = json::ss(g.metinler.value(QStringLiteral("alisTelefon")).trimmed());
    m["icerikSorumlulugu"] = true;
  }
  return m;
}

// Rounds a finished sum to two decimals. Prices are added up as doubles, and 0.1 + 0.2 gives
// 0.30000000000000004, so bildir() rounds once at the end instead of at each product.
double kurusaYuvarla(double toplam) { return para::yuvarla(toplam, 2); }

// ---------------------------------------------------------------- product picker

namespace {

// A product chip: the button and, once the product is counted, its "−"
// inside it at its right end, where the button's padding leaves room. One
// widget a chip: a frame around each of 5,000 chips doubled what every
// drawing of the picker walks.
class UrunCipi : public QPushButton {
 public:
  // Width of the "−" in pixels. With the 2 pixels of margin it covers the last 24 of the chip,
  // while cipYaz() asks for a right padding of 22 + 10 = 32, which leaves 8 pixels between text
  // and button. Change it here, and the padding follows.
  static constexpr int kEksi = 22;
  using QPushButton::QPushButton;
  // The "−" is made only when the product is first counted, when the chip may have its final size
  // already, so it is placed at once and not left to the next resize.
  void eksiAyarla(QPushButton *e) {
    eksi_ = e;
    yerlestir();
  }

 protected:
  void resizeEvent(QResizeEvent *e) override {
    QPushButton::resizeEvent(e);
    yerlestir();
  }

 private:
  void yerlestir() {
    // No layout manages the "−", so its place is computed from the chip's size. The lower bound of
    // 0 keeps the height from going negative while a chip is less than 4 pixels high.
    if (eksi_) eksi_->setGeometry(width() - kEksi - 2, 2, kEksi, std::max(0, height() - 4));
  }
  QPushButton *eksi_ = nullptr;
};

}  // namespace

// Starts hidden, so that the form shows no empty frame during the load; kur() shows the picker
// once there are groups.
UrunSecici::UrunSecici(QString kod, Degisti degisti, QWidget *ust)
    : QFrame(ust), kod_(std::move(kod)), degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("urunSecici"));
  ogeler::rol(this, ogeler::Rol::kart, QStringLiteral("QFrame#urunSecici{border-radius:8px;}"));
  hide();
}

void UrunSecici::showEvent(QShowEvent *e) { QFrame::showEvent(e); }

// Loads the catalogue at most once. The flag is set before the wait, so a second call during the
// load returns at once; it stays set after a failure too, so a later call does not try again.
QCoro::Task<> UrunSecici::yukle() {
  if (yuklendi_) co_return;
  yuklendi_ = true;
  QPointer<UrunSecici> ben(this);
  Json c;
  try {
    c = co_await urunler::katalog(kod_);
  } catch (...) {
    co_return;  // a failed load shows no picker; the form stays usable by typing
  }
  // The picker can be destroyed while the catalogue is on its way. The failure path above needs no
  // such test, because it touches no member.
  if (!ben) co_return;
  gruplariAyarla(urunGruplari(c));
}

// Replaces the products and starts from zero counts, without telling the listener. The chips keep
// pointers into gruplar_, so a change to that list must be followed by kur(), which makes the
// chips anew. Setting the flag keeps a later yukle() from replacing groups that were handed in
// directly.
void UrunSecici::gruplariAyarla(QList<UrunGrubu> g) {
  yuklendi_ = true;
  gruplar_ = std::move(g);
  adetler_.clear();
  kur();
}

// Builds the whole picker from gruplar_. The old layout must be emptied and deleted first, because
// a QWidget refuses a second layout while it still has one. The search text outlives the rebuild
// in arama_, and suz() applies it to the new chips before the picker is shown.
void UrunSecici::kur() {
  if (auto *l = layout()) {
    bilesenler::duzeniBosalt(l);
    delete l;
  }
  grupKutulari_.clear();
  cipler_.clear();
  yer_.clear();
  if (gruplar_.isEmpty()) {
    hide();
    return;
  }
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(10, 8, 10, 8);
  d->setSpacing(6);
  auto *bas = new QHBoxLayout;
  auto *b = new QLabel(QStringLiteral("Üründen seç"), this);
  ogeler::rol(b, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
  bas->addWidget(b);
  ara_ = new QLineEdit(this);
  ara_->setObjectName(QStringLiteral("ara"));
  ara_->setPlaceholderText(QStringLiteral("Ara"));
  // Set before the signal is connected, so that putting the kept search back does not start a
  // filter run over chips that are not built yet.
  ara_->setText(arama_);
  connect(ara_, &QLineEdit::textChanged, this, [this](const QString &t) { aramaYaz(t); });
  bas->addWidget(ara_, 1);
  temizle_ = new QPushButton(QStringLiteral("Temizle"), this);
  temizle_->setObjectName(QStringLiteral("temizle"));
  ogeler::rol(temizle_, ogeler::Rol::sessiz, QStringLiteral("padding:2px 8px;"));
  temizle_->hide();
  connect(temizle_, &QPushButton::clicked, this, [this] { temizle(); });
  bas->addWidget(temizle_);
  d->addLayout(bas);
  kaydir_ = bilesenler::kaydirmaAlani(this);
  kaydir_->setMaximumHeight(190);
  // Made without a parent; the scroll area takes ownership in setWidget() below.
  icerik_ = new QWidget;
  icerik_->setObjectName(QStringLiteral("urunler"));
  auto *id = new QVBoxLayout(icerik_);
  id->setContentsMargins(0, 0, 0, 0);
  id->setSpacing(4);
  for (int gi = 0; gi < gruplar_.size(); ++gi) {
    const auto &grup = gruplar_[gi];
    auto *kutu = new QWidget(icerik_);
    auto *kd = new QVBoxLayout(kutu);
    kd->setContentsMargins(0, 0, 0, 0);
    kd->setSpacing(2);
    if (!grup.kategori.isEmpty()) {
      auto *k = new QLabel(grup.kategori, kutu);
      k->setTextFormat(Qt::PlainText);
      ogeler::rol(k, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
      kd->addWidget(k);
    }
    // The chips lie in the group's own widget (a row of their own under it
    // made every drawing walk one level more over all of them).
    auto *ad = new ogeler::AkisDuzeni(nullptr, 4);
    ad->setContentsMargins(0, 0, 0, 0);
    kd->addLayout(ad);
    QList<Cip> l;
    for (int ui = 0; ui < grup.urunler.size(); ++ui) {
      const Urun &u = grup.urunler[ui];
      Cip c;
      // Points into gruplar_ and not at a copy, which holds as long as that list is left alone.
      c.urun = &u;
      c.dugme = new UrunCipi(kutu);
      c.dugme->setObjectName(QStringLiteral("urun_") + QString::number(u.id));
      // The click handler captures the id by value, since the reference u ends with this turn of
      // the loop.
      const qint64 id = u.id;
      connect(c.dugme, &QPushButton::clicked, this, [this, id] { degistir(id, 1); });
      l.append(c);
      // Remembers group and chip index by product id, so that a click redraws its one chip without
      // a search through the groups.
      yer_.insert(u.id, {gi, ui});
      ad->addWidget(c.dugme);
    }
    cipler_.append(l);
    // Goes through the stored chips and not through l: cipYaz() may enter a new "−" button into
    // the chip, and that has to land in the copy that is kept.
    for (auto &c : cipler_.last()) cipYaz(c);
    id->addWidget(kutu);
    grupKutulari_.append(kutu);
  }
  id->addStretch();
  kaydir_->setWidget(icerik_);
  d->addWidget(kaydir_);
  suz();
  show();
}

// Draws one chip from its current count: the name, the price if there is one, and " ×2" for a
// count of 2. It only reads adetler_, so callers must change the count before they call it.
void UrunSecici::cipYaz(Cip &c) {
  const Urun &u = *c.urun;
  const int adet = adetler_.value(u.id);
  QString t = u.ad;
  if (u.fiyat) t += QLatin1Char(' ') + para::ham(deger::gercekMetni(*u.fiyat), para::Birim::Lira);
  if (adet > 0) t += QStringLiteral(" ×") + QString::number(adet);
  c.dugme->setText(t);
  // Counted: room for the "−" at the right end.
  ogeler::rol(c.dugme, adet > 0 ? ogeler::Rol::markaZemin : ogeler::Rol::sessiz,
              adet > 0
                  ? QStringLiteral("font-weight:600;padding:2px 8px;padding-right:%1px;border-radius:12px;")
                        .arg(UrunCipi::kEksi + 10)
                  : QStringLiteral("padding:2px 8px;border-radius:12px;"));
  if (adet > 0 && !c.eksi) {
    // As a child of the chip the "−" gets its own clicks, so pressing it takes one away without
    // the chip counting one more.
    c.eksi = new QPushButton(QStringLiteral("−"), c.dugme);
    c.eksi->setObjectName(QStringLiteral("azalt_") + QString::number(u.id));
    c.eksi->setToolTip(QStringLiteral("Azalt"));
    ogeler::rol(c.eksi, ogeler::Rol::markaZemin, QStringLiteral("padding:0;border-radius:10px;"));
    const qint64 id = u.id;
    connect(c.eksi, &QPushButton::clicked, this, [this, id] { degistir(id, -1); });
    static_cast<UrunCipi *>(c.dugme)->eksiAyarla(c.eksi);
  }
  // At zero the "−" is hidden and kept, not deleted. It is often the very button whose click is
  // being handled, and the next count uses it again.
  if (c.eksi) c.eksi->setVisible(adet > 0);
}

// Shows the chips whose lower-case name contains the search text, and hides a group with no match.
// An empty search matches every chip.
void UrunSecici::suz() {
  const QString q = arama_.trimmed().toLower();
  // Showing a chip lays out at once every layout above it that shows: a
  // group whose chips come back is hidden meanwhile and shown once, so that
  // emptying the search lays the list out once a group, not once a chip
  // (half a second for 5,000). A group that holds the focus stays.
  QWidget *odak = QApplication::focusWidget();
  for (int gi = 0; gi < cipler_.size(); ++gi) {
    QWidget *kutu = grupKutulari_[gi];
    bool herhangi = false, donen = false;
    // This first pass changes nothing; it finds out whether the group has a match and whether a
    // chip is about to come back, which decides if the group is hidden for the work.
    for (const auto &c : cipler_[gi]) {
      const bool uyar = q.isEmpty() || c.urun->kucuk.contains(q);
      herhangi = herhangi || uyar;
      donen = donen || (uyar && c.dugme->isHidden());
    }
    if (donen && !kutu->isHidden() && !(odak && kutu->isAncestorOf(odak))) kutu->hide();
    for (auto &c : cipler_[gi]) {
      const bool uyar = q.isEmpty() || c.urun->kucuk.contains(q);
      // isHidden() reads the chip's own flag, which stays true to the filter while the group
      // around it is hidden; isVisible() would be false for all chips then. Only a chip in the
      // opposite state is touched.
      if (c.dugme->isHidden() == uyar) c.dugme->setVisible(uyar);
    }
    kutu->setVisible(herhangi);
  }
}

// Asks for visibility relative to the scrolled content, so the answer reflects the filter even
// while the picker itself is not on the screen. An index out of range gives false.
bool UrunSecici::grubuGorunur(int i) const {
  return i >= 0 && i < grupKutulari_.size() && grupKutulari_[i]->isVisibleTo(icerik_);
}

void UrunSecici::aramaYaz(const QString &metin) {
  if (metin == arama_) return;
  // Stored before the field is written: setText() fires textChanged, which calls this method
  // again, and that inner call must find the text equal and return.
  arama_ = metin;
  if (ara_ && ara_->text() != metin) ara_->setText(metin);
  suz();
}

// Adds fark to the count of one product. A count that reaches zero is removed from the map (1 and
// −1 leaves no entry), so an empty map means that nothing is chosen, and the "Temizle" button
// relies on that.
void UrunSecici::degistir(qint64 id, int fark) {
  const int yeni = adetler_.value(id) + fark;
  if (yeni > 0)
    adetler_[id] = yeni;
  else
    adetler_.remove(id);
  if (const auto it = yer_.constFind(id); it != yer_.cend()) cipYaz(cipler_[it->first][it->second]);
  if (temizle_) temizle_->setVisible(!adetler_.isEmpty());
  bildir();
}

// Builds the text and the total afresh from the counts, in the order of the catalogue and not of
// the clicks. Two Ayran at 15 and one Pide at 120 give "2× Ayran, 1× Pide" and 150. A product
// without a price is listed but adds 0.
void UrunSecici::bildir() {
  QStringList parcalar;
  double toplam = 0;
  for (const auto &g : gruplar_)
    for (const auto &u : g.urunler) {
      const int adet = adetler_.value(u.id);
      if (adet <= 0) continue;
      parcalar << QString::number(adet) + QStringLiteral("× ") + u.ad;
      toplam += u.fiyat.value_or(0) * adet;
    }
  if (degisti_) degisti_(parcalar.join(QStringLiteral(", ")), kurusaYuvarla(toplam), false);
}

// The ids are copied before the map is cleared, and the chips are drawn after it, because cipYaz()
// reads the counts. So only the chips that had a count are redrawn. The listener gets true as its
// last argument, which tells a clearing from a sum of 0.
void UrunSecici::temizle() {
  const auto eski = adetler_.keys();
  adetler_.clear();
  for (const qint64 id : eski)
    if (const auto it = yer_.constFind(id); it != yer_.cend()) cipYaz(cipler_[it->first][it->second]);
  if (temizle_) temizle_->hide();
  if (degisti_) degisti_(QString(), 0, true);
}

}  // namespace paket_formu

// ---------------------------------------------------------------- address field

namespace {
// One waiting time for all address fields. A change by beklemeAyarla() counts from the next start
// of a timer; one that is running keeps its old time.
int &adresBeklemeMs() {
  static int ms = 400;
  return ms;
}
}  // namespace

void AdresOnerili::beklemeAyarla(int ms) { adresBeklemeMs() = ms; }

AdresOnerili::AdresOnerili(QString etiket, std::optional<Konum> merkez, QWidget *ust)
    : QWidget(ust), merkez_(merkez) {
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(2);
  auto *e = new QLabel(etiket, this);
  ogeler::rol(e, ogeler::Rol::etiket);
  d->addWidget(e);
  alan_ = new QLineEdit(this);
  alan_->setObjectName(QStringLiteral("adresAlani"));
  alan_->setPlaceholderText(etiket);
  d->addWidget(alan_);
  kutu_ = new QFrame(this);
  kutu_->setObjectName(QStringLiteral("oneriKutusu"));
  ogeler::rol(kutu_, ogeler::Rol::kart, QStringLiteral("QFrame#oneriKutusu{border-radius:6px;}"));
  kutu_->setMaximumHeight(220);
  auto *kd = new QVBoxLayout(kutu_);
  kd->setContentsMargins(4, 4, 4, 4);
  durumSatiri_ = new QLabel(kutu_);
  durumSatiri_->setObjectName(QStringLiteral("oneriDurumu"));
  durumSatiri_->setWordWrap(true);
  ogeler::rol(durumSatiri_, ogeler::Rol::ikincil);
  kd->addWidget(durumSatiri_);
  liste_ = new QListWidget(kutu_);
  liste_->setObjectName(QStringLiteral("oneriler"));
  liste_->setFrameShape(QFrame::NoFrame);
  kd->addWidget(liste_);
  // The row in the list is the index into oneriler_, because ciz() adds the suggestions in that
  // order and adds nothing else.
  connect(liste_, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { sec(liste_->row(i)); });
  d->addWidget(kutu_);
  kutu_->hide();
  bekleme_ = new QTimer(this);
  bekleme_->setSingleShot(true);
  connect(bekleme_, &QTimer::timeout, this,
          [this] { bilesenler::arkada(ara(alan_->text().trimmed()), this); });
  // textEdited fires for typing only, so a text set by metinAyarla() or by choosing a suggestion
  // starts no search. textChanged fires for both, so degisti() reports every change of the text.
  connect(alan_, &QLineEdit::textEdited, this, [this] { yazildi(); });
  connect(alan_, &QLineEdit::textChanged, this, [this] { Q_EMIT degisti(); });
}

AdresOnerili::~AdresOnerili() { bekleme_->stop(); }

QString AdresOnerili::metin() const { return alan_->text(); }

void AdresOnerili::metinAyarla(const QString &t) { alan_->setText(t); }

// Each keystroke stops the timer and starts it again, so a search goes out only after a pause in
// typing. Below three characters, outer spaces not counted, nothing is searched and the old
// suggestions are taken away.
void AdresOnerili::yazildi() {
  bekleme_->stop();
  const QString t = alan_->text().trimmed();
  if (t.size() >= 3) {
    bekleme_->start(adresBeklemeMs());
    return;
  }
  oneriler_.clear();
  durum_.clear();
  ciz();
}

// Leads the box through its states, kept as text in durum_: "araniyor" during the wait, then
// "hata" for a failed look-up, "yok" for an empty answer, or an empty text when there are
// suggestions to list.
QCoro::Task<> AdresOnerili::ara(QString q) {
  durum_ = QStringLiteral("araniyor");
  ciz();
  auto cevap = co_await bilesenler::Arkada::bekle(arayici_, osm_arama::adresOnerileri(q, merkez_));
  // Without a result the run ends here, before a member is read or written.
  if (!cevap) co_return;
  oneriler_ = cevap->value_or(QStringList());
  durum_ = !*cevap ? QStringLiteral("hata") : ((*cevap)->isEmpty() ? QStringLiteral("yok") : QString());
  ciz();
}

// Takes over a suggestion and closes the box. The timer is stopped so that a search still waiting
// for the typed fragment does not open the box again. The text is copied into the field before the
// list that holds it is cleared.
void AdresOnerili::sec(int i) {
  if (i < 0 || i >= oneriler_.size()) return;
  bekleme_->stop();
  alan_->setText(oneriler_.at(i));
  alan_->deselect();
  oneriler_.clear();
  durum_.clear();
  ciz();
}

// Draws the box from durum_ and oneriler_: hidden when both are empty, otherwise either the status
// line or the list. The status wins, so during a new search the earlier suggestions stay in memory
// but are not shown.
void AdresOnerili::ciz() {
  liste_->clear();
  if (durum_.isEmpty() && oneriler_.isEmpty()) {
    kutu_->hide();
    return;
  }
  if (!durum_.isEmpty()) {
    durumSatiri_->setText(durum_ == QLatin1String("araniyor") ? QStringLiteral("Aranıyor…")
                          : durum_ == QLatin1String("yok")
                              ? QStringLiteral("Öneri bulunamadı; adresi elle yazabilirsiniz.")
                              : QStringLiteral("Öneriler alınamadı; adresi elle yazabilirsiniz."));
    durumSatiri_->show();
    liste_->hide();
  } else {
    durumSatiri_->hide();
    liste_->addItems(oneriler_);
    liste_->setMaximumHeight(200);
    liste_->show();
  }
  kutu_->show();
}

// ---------------------------------------------------------------- new package form

namespace {
QLabel *formEtiketi(const QString &t, QWidget *ust) {
  auto *l = new QLabel(t, ust);
  ogeler::rol(l, ogeler::Rol::etiket);
  return l;
}
}  // namespace

YeniPaketFormu::YeniPaketFormu(Girdi g, QWidget *ust) : QFrame(ust), g_(std::move(g)) {
  setObjectName(QStringLiteral("yeniPaketFormu"));
  ogeler::rol(this, ogeler::Rol::kart, QStringLiteral("QFrame#yeniPaketFormu{border-radius:10px;}"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(14, 12, 14, 12);
  d->setSpacing(10);
  // The order of the sections is more than looks: turleriCiz() at the end reads the platform field
  // and the pick-up hint, and notBolumu() lays out the amount field that urunBolumu() has made.
  turBolumu(d);
  metinBolumu(d);
  odemeBolumu(d);
  adres_ = new AdresOnerili(QStringLiteral("Adres *"), g_.merkez, this);
  adres_->setObjectName(QStringLiteral("adres"));
  d->addWidget(adres_);
  // Only a transport firm gets the separate pick-up part. For the others its widgets do not exist,
  // and girdi() tests for them before it reads them.
  if (g_.profil && havuz_arka::profilTuru(*g_.profil) == QLatin1String("nakliye")) d->addWidget(alisBolumu());
  urunBolumu(d);
  notBolumu(d);
  hazirBolumu(d);
  altBolum(d);
  turleriCiz();
}

// The kind chips, the pick-up hint, the vehicle and the goods flag.
void YeniPaketFormu::turBolumu(QVBoxLayout *d) {
  turSatiri_ = new QWidget(this);
  turDuzeni_ = new ogeler::AkisDuzeni(turSatiri_, 6);
  turDuzeni_->setContentsMargins(0, 0, 0, 0);
  d->addWidget(turSatiri_);
  alimIpucu_ = new QLabel(
      QStringLiteral("Adres = alış adresi (müşteri). Kurye ürünü alıp işletmenize getirir; başka bir adrese "
                     "götürülmez."),
      this);
  alimIpucu_->setObjectName(QStringLiteral("alimIpucu"));
  alimIpucu_->setWordWrap(true);
  ogeler::rol(alimIpucu_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  d->addWidget(alimIpucu_);
  auto *aracSatiri = new QHBoxLayout;
  arac_ = new QComboBox(this);
  arac_->setObjectName(QStringLiteral("arac"));
  arac_->setToolTip(QStringLiteral("Büyük / ağır paket: otomatik atama yalnız bu araca sahip kuryeye verir"));
  // The label is for the user; the item's data is what is sent, and it is empty when any vehicle
  // will do.
  arac_->addItem(QStringLiteral("Araç fark etmez"), QString());
  arac_->addItem(QStringLiteral("Otomobil gerekli"), QStringLiteral("otomobil"));
  arac_->addItem(QStringLiteral("Kamyonet gerekli"), QStringLiteral("kamyonet"));
  arac_->addItem(QStringLiteral("Kamyon gerekli"), QStringLiteral("kamyon"));
  aracSatiri->addWidget(arac_);
  if (g_.genelHavuz) {
    esya_ = new QCheckBox(QStringLiteral("Eşya taşıma (şehir içi)"), this);
    esya_->setObjectName(QStringLiteral("esya"));
    esya_->setToolTip(
        QStringLiteral("Genel havuzda şehir içi paket olur (5 km sınırı yok, şehir içi tarifesi)"));
    aracSatiri->addWidget(esya_);
  }
  aracSatiri->addStretch();
  d->addLayout(aracSatiri);
}

// The text pairs: bill number and customer, phone and platform.
void YeniPaketFormu::metinBolumu(QVBoxLayout *d) {
  d->addLayout(cift(etiketli(QStringLiteral("Adisyon no"), metinAlani(QStringLiteral("adisyonNo"), {})),
                    etiketli(QStringLiteral("Müşteri adı"), metinAlani(QStringLiteral("musteriAdi"), {}))));
  auto *tel = metinAlani(QStringLiteral("telefon"), {});
  tel->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  auto *platform = metinAlani(QStringLiteral("platform"), QStringLiteral("Platform (Yemeksepeti, Getir...)"));
  auto *tamamlayici = new QCompleter(new QStringListModel(g_.secimler.platform, this), this);
  // Ignores letter case and matches anywhere in the name, so a piece from its middle finds it too.
  tamamlayici->setCaseSensitivity(Qt::CaseInsensitive);
  tamamlayici->setFilterMode(Qt::MatchContains);
  tamamlayici->setCompletionMode(QCompleter::PopupCompletion);
  tamamlayici->setMaxVisibleItems(8);
  tamamlayici->popup()->setMaximumSize(320, 220);
  platform->setCompleter(tamamlayici);
  // The kind of a package has no field of its own: it is the platform text, and a text such as
  // "Alım · İade" makes it a pick-up. Typing must therefore redraw the chips.
  connect(platform, &QLineEdit::textChanged, this, [this] { turleriCiz(); });
  d->addLayout(cift(etiketli(QStringLiteral("Telefon"), tel),
                    etiketli(QStringLiteral("Platform (Yemeksepeti, Getir...)"), platform)));
}

// The payment and the online row.
void YeniPaketFormu::odemeBolumu(QVBoxLayout *d) {
  auto *odemeKutusu = new QWidget(this);
  auto *od = new QVBoxLayout(odemeKutusu);
  od->setContentsMargins(0, 0, 0, 0);
  odeme_ = new QComboBox(odemeKutusu);
  odeme_->setObjectName(QStringLiteral("odeme"));
  odeme_->addItem(QStringLiteral("Belirtilmedi"), QString());
  for (const auto &o : g_.secimler.odeme) odeme_->addItem(o, o);
  od->addWidget(formEtiketi(QStringLiteral("Ödeme şekli"), odemeKutusu));
  od->addWidget(odeme_);
  auto *onlineSatiri = new QHBoxLayout;
  online_ = new QCheckBox(QStringLiteral("Online ödendi"), odemeKutusu);
  online_->setObjectName(QStringLiteral("online"));
  onlineSatiri->addWidget(online_);
  onlineEk_ = new QLabel(odemeKutusu);
  onlineEk_->setObjectName(QStringLiteral("onlineEki"));
  onlineEk_->setWordWrap(true);
  ogeler::rol(onlineEk_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  onlineSatiri->addWidget(onlineEk_, 1);
  od->addLayout(onlineSatiri);
  // The hint depends on the tick and on the payment kind, so both signals run the same update. No
  // first call is needed: the box starts unticked, and the hint is then empty.
  auto yenileOnline = [this] {
    onlineEk_->setText(paket_formu::onlineEki(online_->isChecked(), odeme_->currentData().toString()));
  };
  connect(online_, &QCheckBox::toggled, this, yenileOnline);
  connect(odeme_, &QComboBox::currentIndexChanged, this, yenileOnline);
  // The empty widget takes the right half, so that in a wide form the payment keeps the width of a
  // half row.
  d->addLayout(cift(odemeKutusu, new QWidget(this)));
}

// The separate pick-up address of a transport firm.
QFrame *YeniPaketFormu::alisBolumu() {
  auto *kutu = new QFrame(this);
  kutu->setObjectName(QStringLiteral("alisCercevesi"));
  ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("QFrame#alisCercevesi{border-radius:8px;}"));
  auto *kd = new QVBoxLayout(kutu);
  ayriAlis_ = new QCheckBox(QStringLiteral("Yük farklı bir adresten alınacak (alış adresi)"), kutu);
  ayriAlis_->setObjectName(QStringLiteral("ayriAlis"));
  kd->addWidget(ayriAlis_);
  alisKutusu_ = new QWidget(kutu);
  auto *ad = new QVBoxLayout(alisKutusu_);
  ad->setContentsMargins(0, 0, 0, 0);
  auto *bilgi = new QLabel(
      QStringLiteral("Yük merkezinize uğramadan bu adresten alınır, yukarıdaki teslim adresine götürülür."),
      alisKutusu_);
  bilgi->setWordWrap(true);
  ogeler::rol(bilgi, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  ad->addWidget(bilgi);
  alis_ = new AdresOnerili(QStringLiteral("Alış adresi *"), g_.merkez, alisKutusu_);
  alis_->setObjectName(QStringLiteral("alisAdresi"));
  ad->addWidget(alis_);
  auto *alisTel = new QLineEdit(alisKutusu_);
  alisTel->setObjectName(QStringLiteral("alisTelefon"));
  alisTel->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  // Entered by hand because this field is not made by metinAlani(); without the entry girdi()
  // would not collect it. The pick-up address is no QLineEdit and is read separately there.
  alanlar_.insert(QStringLiteral("alisTelefon"), alisTel);
  ad->addWidget(etiketli(QStringLiteral("Alış yerindeki kişinin telefonu"), alisTel));
  auto *uyari = new QFrame(alisKutusu_);
  uyari->setObjectName(QStringLiteral("yukUyarisi"));
  ogeler::rol(uyari, ogeler::Rol::uyariKutusu);
  auto *ud = new QVBoxLayout(uyari);
  auto *u1 = new QLabel(QStringLiteral("⚠️ Kabul ettiğiniz yükün içeriğinden firmanız sorumludur."),
                        uyari);
  u1->setWordWrap(true);
  ogeler::rol(u1, ogeler::Rol::uyari, QStringLiteral("font-weight:600;"));
  ud->addWidget(u1);
  auto *u2 =
      new QLabel(QStringLiteral("Sistemde bu yük şahısların değil firmanızın yüküdür. İçeriğini "
                                "bilmediğiniz, yasak ya da tehlikeli madde içeren yükü kabul etmeyin."),
                 uyari);
  u2->setWordWrap(true);
  ud->addWidget(u2);
  sorumluluk_ =
      new QCheckBox(QStringLiteral("Yükün içeriğini biliyorum; içerikten firmam sorumludur."), uyari);
  sorumluluk_->setObjectName(QStringLiteral("sorumluluk"));
  ud->addWidget(sorumluluk_);
  ad->addWidget(uyari);
  kd->addWidget(alisKutusu_);
  alisKutusu_->hide();
  connect(ayriAlis_, &QCheckBox::toggled, this, [this](bool acik) {
    // Unticking empties the part, so that ticking it again starts blank and the responsibility has
    // to be confirmed anew for the new load.
    if (!acik) {
      alis_->metinAyarla(QString());
      alanlar_.value(QStringLiteral("alisTelefon"))->clear();
      sorumluluk_->setChecked(false);
    }
    alisKutusu_->setVisible(acik);
  });
  return kutu;
}

// The product picker and the products text.
void YeniPaketFormu::urunBolumu(QVBoxLayout *d) {
  auto *urunler = metinAlani(QStringLiteral("urunler"), {});
  tutar_ = new QLineEdit(QStringLiteral("0"), this);
  tutar_->setObjectName(QStringLiteral("tutar"));
  tutar_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  QPointer<QLineEdit> u(urunler), t(tutar_);
  // The picker writes straight into the two fields, and each choice replaces their whole text,
  // including what was typed there. "Temizle" puts "0", while taking the last product away with
  // "−" comes through tutarMetni() and shows "0.0"; both are read as zero. The QPointers guard the
  // callback against fields that are already gone.
  secici_ = new paket_formu::UrunSecici(
      g_.kod,
      [u, t](const QString &metin, double toplam, bool temiz) {
        if (u) u->setText(metin);
        if (t) t->setText(temiz ? QStringLiteral("0") : paket_formu::tutarMetni(toplam));
      },
      this);
  d->addWidget(secici_);
  // Runs beside the form, which can be used meanwhile; the picker appears when the products
  // arrive.
  bilesenler::arkada(secici_->yukle(), this);
  d->addWidget(etiketli(QStringLiteral("Ürünler"), urunler));
}

// The amount and the note with its counter.
void YeniPaketFormu::notBolumu(QVBoxLayout *d) {
  auto *not_ = metinAlani(QStringLiteral("aciklama"), {});
  not_->setMaxLength(500);
  auto *notKutusu = new QWidget(this);
  auto *nd = new QVBoxLayout(notKutusu);
  nd->setContentsMargins(0, 0, 0, 0);
  nd->setSpacing(2);
  nd->addWidget(formEtiketi(QStringLiteral("Not"), notKutusu));
  not_->setParent(notKutusu);
  nd->addWidget(not_);
  sayac_ = new QLabel(notKutusu);
  sayac_->setObjectName(QStringLiteral("notSayaci"));
  sayac_->hide();
  nd->addWidget(sayac_);
  connect(not_, &QLineEdit::textChanged, this, [this](const QString &m) {
    const int n = int(m.size());
    sayac_->setVisible(n > 0);
    sayac_->setText(QString::number(n) + QStringLiteral(" / 500 (paket ilanına da bu not gider)"));
    // The counter takes the error role from 480 characters on, which leaves 20 before the limit
    // set above.
    ogeler::rol(sayac_, n >= 480 ? ogeler::Rol::hata : ogeler::Rol::ikincil,
                QStringLiteral("font-size:11px;"));
  });
  d->addLayout(cift(etiketli(QStringLiteral("Tutar (₺)"), tutar_), notKutusu));
  // An empty amount goes as 0; one that is no amount is not sent.
  denetim_ = new AlanDenetimi(this);
  denetim_->ekle(tutar_, alan_denetimi::tutarKurali(false));
}

// The ready flag and the responsibility note.
void YeniPaketFormu::hazirBolumu(QVBoxLayout *d) {
  hazir_ = new QCheckBox(QStringLiteral("Doğrudan Hazır sütununa ekle"), this);
  hazir_->setObjectName(QStringLiteral("hazir"));
  d->addWidget(hazir_);
  if (g_.profil) {
    const QString p = havuz_arka::profilTuru(*g_.profil);
    // Restaurants and markets do not get this note, and neither does a form without a profile.
    if (p != QLatin1String("restoran") && p != QLatin1String("market")) {
      auto *n = new QLabel(QStringLiteral("Paket işletmenizin merkezinden çıkar; kabul ettiğiniz paket "
                                          "içeriğinden işletmeniz sorumludur."),
                           this);
      n->setObjectName(QStringLiteral("sorumlulukNotu"));
      n->setWordWrap(true);
      ogeler::rol(n, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
      d->addWidget(n);
    }
  }
}

// The error line and "Ekle".
void YeniPaketFormu::altBolum(QVBoxLayout *d) {
  hata_ = new QLabel(this);
  hata_->setObjectName(QStringLiteral("hata"));
  hata_->setWordWrap(true);
  ogeler::rol(hata_, ogeler::Rol::hata);
  hata_->hide();
  d->addWidget(hata_);
  ekle_ = new QPushButton(QStringLiteral("Ekle"), this);
  ekle_->setObjectName(QStringLiteral("ekle"));
  ogeler::rol(ekle_, ogeler::Rol::birincil);
  connect(ekle_, &QPushButton::clicked, this, [this] { _ekle(); });
  d->addWidget(ekle_, 0, Qt::AlignLeft);
}

// The key is the object name and also the name under which alanHaritasi() looks the text up, so a
// key renamed here must be renamed there, or the field is sent empty.
QLineEdit *YeniPaketFormu::metinAlani(const QString &anahtar, const QString &ipucu) {
  auto *e = new QLineEdit(this);
  e->setObjectName(anahtar);
  if (!ipucu.isEmpty()) e->setPlaceholderText(ipucu);
  alanlar_.insert(anahtar, e);
  return e;
}

QWidget *YeniPaketFormu::etiketli(const QString &etiket, QWidget *w) {
  auto *k = new QWidget(this);
  auto *d = new QVBoxLayout(k);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(2);
  d->addWidget(formEtiketi(etiket, k));
  // The field was made with the form as its parent; from here the wrapper owns it.
  w->setParent(k);
  d->addWidget(w);
  return k;
}

// Makes a pair of fields, one above the other at first, and records it for resizeEvent() to turn.
// The layout has no parent yet, so the caller must add it to one.
QBoxLayout *YeniPaketFormu::cift(QWidget *sol, QWidget *sag) {
  auto *c = new QBoxLayout(QBoxLayout::TopToBottom);
  c->setSpacing(10);
  c->addWidget(sol, 1);
  c->addWidget(sag, 1);
  ciftler_.append(c);
  return c;
}

// Sets the pairs side by side from a width of 560 pixels; at 559 they are stacked.
void YeniPaketFormu::resizeEvent(QResizeEvent *e) {
  QFrame::resizeEvent(e);
  const bool yan = e->size().width() >= 560;
  for (auto *c : ciftler_) {
    c->setDirection(yan ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    c->setSpacing(yan ? 12 : 10);
  }
}

// Gives the full labels in drawing order. turleriCiz() compares them with the chips by position,
// so the order must stay the same from call to call.
QStringList YeniPaketFormu::cipler() const {
  QStringList l{QStringLiteral("Teslimat")};
  for (const auto &[k, e] : paket_formu::alimTurleri(g_.profil)) l << e;
  return l;
}

// Chooses a kind by writing the platform field. "Teslimat" clears the field only when it held a
// pick-up text, so a platform typed for a delivery survives the click.
void YeniPaketFormu::cipSec(const QString &etiket) {
  auto *p = alanlar_.value(QStringLiteral("platform"));
  if (etiket == QLatin1String("Teslimat")) {
    if (sonPlatform_.startsWith(QStringLiteral("Alım"))) p->clear();
  } else {
    p->setText(etiket);
  }
  // Called even when the text did not change and no signal came: a click on the chosen chip
  // unchecks it, as Qt does with a checkable button, and this call puts the mark back.
  turleriCiz();
}

// Brings the chips and the hint in line with the platform text. The first call finds no chips and
// builds the row; later calls with the same labels only change marks.
void YeniPaketFormu::turleriCiz() {
  const QString platform = alanlar_.value(QStringLiteral("platform"))->text();
  sonPlatform_ = platform;
  const bool alim = platform.startsWith(QStringLiteral("Alım"));
  alimIpucu_->setVisible(alim);
  const QStringList c = cipler();
  const auto isaretle = [](QPushButton *b, bool secili) {
    b->setChecked(secili);
    b->setProperty("turSecili", secili);
    ogeler::rol(b, secili ? ogeler::Rol::birincil : ogeler::Rol::cizgili,
                QStringLiteral("padding:3px 10px;border-radius:12px;"));
  };
  // The same chips as drawn: a letter typed in the platform only marks the
  // one it names, so that the row is not made anew under the person typing.
  QList<QPushButton *> var;
  // Starts at 1 because the first item in the row is the "Tür:" label.
  for (int i = 1; i < turDuzeni_->count(); ++i)
    if (auto *b = qobject_cast<QPushButton *>(turDuzeni_->itemAt(i)->widget())) var << b;
  bool ayni = var.size() == c.size();
  // Compares object names, which carry the full label, since the button shows the shortened text
  // from alimCipi().
  for (int i = 0; ayni && i < c.size(); ++i) ayni = var[i]->objectName() == QStringLiteral("tur:") + c[i];
  if (ayni) {
    for (int i = 0; i < c.size(); ++i) {
      // A pick-up chip needs the exact label, while "Teslimat" is chosen for any text that does
      // not begin with "Alım". With just "Alım" typed no chip is marked.
      const bool secili = c[i] == QLatin1String("Teslimat") ? !alim : platform == c[i];
      // The property holds the mark as drawn, and isChecked() what a click has made of it. Both
      // are compared, so that a chip unchecked by its own click is corrected and the others keep
      // their style untouched.
      if (var[i]->property("turSecili").toBool() != secili || var[i]->isChecked() != secili)
        isaretle(var[i], secili);
    }
    return;
  }
  bilesenler::duzeniBosalt(turDuzeni_);
  turDuzeni_->addWidget(formEtiketi(QStringLiteral("Tür:"), turSatiri_));
  for (const QString &e : c) {
    const bool teslimat = e == QLatin1String("Teslimat");
    const bool secili = teslimat ? !alim : platform == e;
    auto *b = new QPushButton(teslimat ? e : paket_formu::alimCipi(e), turSatiri_);
    b->setObjectName(QStringLiteral("tur:") + e);
    b->setCheckable(true);
    isaretle(b, secili);
    connect(b, &QPushButton::clicked, this, [this, e] { cipSec(e); });
    turDuzeni_->addWidget(b);
  }
}

// Takes the fields as they stand, untrimmed, so that checking and sending work on the same state.
// Parts that this form does not have count as not chosen.
paket_formu::YeniPaketGirdisi YeniPaketFormu::girdi() const {
  paket_formu::YeniPaketGirdisi g;
  for (auto it = alanlar_.cbegin(); it != alanlar_.cend(); ++it)
    g.metinler.insert(it.key(), it.value()->text());
  g.metinler.insert(QStringLiteral("adres"), adres_->metin());
  if (alis_) g.metinler.insert(QStringLiteral("alisAdresi"), alis_->metin());
  g.tutar = tutar_->text();
  g.odeme = odeme_->currentData().toString();
  g.online = online_->isChecked();
  g.esya = esya_ && esya_->isChecked();
  g.arac = arac_->currentData().toString();
  g.ayriAlis = ayriAlis_ && ayriAlis_->isChecked();
  return g;
}

void YeniPaketFormu::_ekle() {
  // The disabled button is the sign of a running write, so a call that does not come from a click
  // is turned away too.
  if (!ekle_->isEnabled()) return;
  bilesenler::arkada(ekle(), this);
}

// Checks the address, then the pick-up part, then the field rules, and stops at the first that
// fails. Only after that is the button disabled, so a refused input can be corrected and sent
// again at once.
QCoro::Task<> YeniPaketFormu::ekle() {
  QPointer<YeniPaketFormu> ben(this);
  const auto hataGoster = [this](const QString &m) {
    hata_->setText(m);
    hata_->setVisible(!m.isEmpty());
  };
  const paket_formu::YeniPaketGirdisi g = girdi();
  if (g.metinler.value(QStringLiteral("adres")).trimmed().isEmpty()) {
    hataGoster(QStringLiteral("Adres yazın."));
    co_return;
  }
  if (g.ayriAlis &&
      (g.metinler.value(QStringLiteral("alisAdresi")).trimmed().isEmpty() || !sorumluluk_->isChecked())) {
    hataGoster(QStringLiteral("Alış adresini yazın ve yük sorumluluğunu onaylayın."));
    co_return;
  }
  if (!denetim_->denetle()) {
    // The field check names its failure under the field itself, so the common error line is
    // emptied.
    hataGoster(QString());
    co_return;
  }
  ekle_->setEnabled(false);
  hataGoster(QString());
  const Json alanlar = paket_formu::alanHaritasi(g);
  const QString kod = g_.kod;
  const bool hazir = hazir_->isChecked();
  // The exception is carried out of the catch block, so that the one test of ben below comes
  // before any use of the form, after success and failure alike.
  std::exception_ptr hata;
  try {
    co_await Paketler::ekle(kod, alanlar, hazir);
  } catch (...) {
    hata = std::current_exception();
  }
  // Closing the form does not undo the write; only its outcome is no longer shown.
  if (!ben) co_return;
  ekle_->setEnabled(true);
  if (hata) {
    QString m = paketler::hataMetni(hata);
    if (m.isEmpty()) m = QStringLiteral("İşlem yapılamadı.");
    hataGoster(m);
    co_return;
  }
  // Comes last, with the button enabled again and no member touched afterwards. The form does not
  // clear its own fields here.
  if (g_.eklendi) g_.eklendi();
}

// ---------------------------------------------------------------- broker package

namespace paket_formu {

namespace {

// Keeps a failed load apart from an empty list: after a failure firmalar is unset and yukHatasi
// holds a text, while a firm without connections has a list with nothing in it. The dialog shows a
// different message for each.
struct AraciDurumu {
  std::optional<QList<havuz_arka::BagliFirma>> firmalar;
  QString yukHatasi;
};

QCoro::Task<AraciDurumu> bagliFirmalar(QString kod) {
  AraciDurumu s;
  try {
    s.firmalar = co_await havuz_arka::bagliFirmalar(kod);
  } catch (...) {
    s.yukHatasi = paketler::hataMetni(std::current_exception());
    // The text must not stay empty, because the dialog takes no list and no error to mean that
    // loading still goes on.
    if (s.yukHatasi.isEmpty()) s.yukHatasi = QStringLiteral("Bağlı firmalar okunamadı.");
  }
  co_return s;
}

// Enters a package between a connected firm and a customer. One end is the chosen firm, the other
// is the typed address, and yon_ says which of them is the pick-up. The input widgets exist only
// when there is at least one firm; otherwise the dialog shows just a message.
class AraciPaketDiyalogu : public QDialog {
 public:
  AraciPaketDiyalogu(QString kod, AraciDurumu s, QWidget *ust)
      : QDialog(ust), kod_(std::move(kod)), s_(std::move(s)) {
    setObjectName(QStringLiteral("araciPaketFormu"));
    setWindowTitle(QStringLiteral("Bağlı firma için paket"));
    // A single firm is chosen in advance; with more than one the user has to pick, and firma_
    // stays empty until then.
    if (s_.firmalar && s_.firmalar->size() == 1) firma_ = s_.firmalar->first().kod;
    auto *dis = new QVBoxLayout(this);
    auto *bas = new QHBoxLayout;
    auto *b = new QLabel(QStringLiteral("Bağlı firma için paket"), this);
    ogeler::rol(b, ogeler::Rol::metin, QStringLiteral("font-size:17px;font-weight:700;"));
    bas->addWidget(b, 1);
    auto *kapat = new QPushButton(QStringLiteral("✕"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    kapat->setToolTip(QStringLiteral("Kapat"));
    ogeler::rol(kapat, ogeler::Rol::duz);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    bas->addWidget(kapat);
    dis->addLayout(bas);
    auto *kaydir = bilesenler::kaydirmaAlani(this);
    auto *ic = new QWidget;
    ic->setFixedWidth(500);
    auto *d = new QVBoxLayout(ic);
    d->setContentsMargins(0, 0, 0, 0);
    const bool firmaVar = s_.firmalar && !s_.firmalar->isEmpty();
    if (!s_.firmalar && s_.yukHatasi.isEmpty()) {
      auto *y = new QLabel(QStringLiteral("Yükleniyor…"), ic);
      ogeler::rol(y, ogeler::Rol::ikincil);
      d->addWidget(y);
    } else if (s_.firmalar && s_.firmalar->isEmpty()) {
      auto *y =
          new QLabel(QStringLiteral("Size bağlı firma yok. Firmalar sayfasından firma ekleyin; karşı taraf "
                                    "kabul edince burada görünür."),
                     ic);
      y->setObjectName(QStringLiteral("bosListe"));
      y->setWordWrap(true);
      d->addWidget(y);
    }
    if (firmaVar) {
      d->addWidget(etiket(QStringLiteral("Firma"), ic));
      firmaSecimi_ = new QComboBox(ic);
      firmaSecimi_->setObjectName(QStringLiteral("firma"));
      firmaSecimi_->setPlaceholderText(QStringLiteral("Seçin"));
      for (const auto &f : *s_.firmalar) firmaSecimi_->addItem(f.ad, f.kod);
      // firma_ is filled at this point only when there is exactly one firm, so index 0 is that
      // firm. The index is set before the signal is connected, because yenile() would reach for
      // widgets that are made further down.
      firmaSecimi_->setCurrentIndex(firma_.isEmpty() ? -1 : 0);
      connect(firmaSecimi_, &QComboBox::currentIndexChanged, this, [this](int i) {
        firma_ = i >= 0 ? firmaSecimi_->itemData(i).toString() : QString();
        yenile();
      });
      d->addWidget(firmaSecimi_);
      auto *yonler = new QHBoxLayout;
      firmadan_ = new QPushButton(QStringLiteral("Firmadan al → müşteriye götür"), ic);
      firmadan_->setObjectName(QStringLiteral("firmadan"));
      firmaya_ = new QPushButton(QStringLiteral("Müşteriden al → firmaya getir"), ic);
      firmaya_->setObjectName(QStringLiteral("firmaya"));
      connect(firmadan_, &QPushButton::clicked, this, [this] { yonSec(QStringLiteral("firmadan")); });
      connect(firmaya_, &QPushButton::clicked, this, [this] { yonSec(QStringLiteral("firmaya")); });
      yonler->addWidget(firmadan_, 1);
      yonler->addWidget(firmaya_, 1);
      d->addLayout(yonler);
      firmaSatiri_ = new QLabel(ic);
      firmaSatiri_->setObjectName(QStringLiteral("firmaSatiri"));
      firmaSatiri_->setWordWrap(true);
      ogeler::rol(firmaSatiri_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
      d->addWidget(firmaSatiri_);
      adresEtiketi_ = etiket(QString(), ic);
      adresEtiketi_->setObjectName(QStringLiteral("adresEtiketi"));
      d->addWidget(adresEtiketi_);
      adres_ = new QPlainTextEdit(ic);
      adres_->setObjectName(QStringLiteral("adres"));
      adres_->setFixedHeight(64);
      connect(adres_, &QPlainTextEdit::textChanged, this, [this] { yenile(); });
      d->addWidget(adres_);
      auto *s1 = new QHBoxLayout;
      musteri_ = alan(QStringLiteral("musteri"), QStringLiteral("Müşteri adı"), ic, s1);
      telefon_ = alan(QStringLiteral("telefon"), QStringLiteral("Telefon"), ic, s1);
      telefon_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
      d->addLayout(s1);
      auto *s2 = new QHBoxLayout;
      tutar_ = alan(QStringLiteral("tutar"), QStringLiteral("Tutar (kapıda)"), ic, s2);
      tutar_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
      not_ = alan(QStringLiteral("not"), QStringLiteral("Not"), ic, s2);
      d->addLayout(s2);
      // The phone and the amount may stay empty; what is typed in them is a
      // phone and an amount in TL, or it is named under its field.
      denetim_ = new AlanDenetimi(this);
      denetim_->ekle(telefon_, alan_denetimi::telefonKurali(false));
      denetim_->ekle(tutar_, alan_denetimi::tutarKurali(false));
      notKutusu_ = new QLabel(ic);
      notKutusu_->setObjectName(QStringLiteral("firmaNotu"));
      notKutusu_->setWordWrap(true);
      ogeler::rol(notKutusu_, ogeler::Rol::uyariKutusu, QStringLiteral("padding:6px;"));
      d->addWidget(notKutusu_);
    }
    // Begins with the load error, if there is one; kaydet() uses the same line for a failed write.
    hata_ = new QLabel(s_.yukHatasi, ic);
    hata_->setObjectName(QStringLiteral("hata"));
    hata_->setWordWrap(true);
    ogeler::rol(hata_, ogeler::Rol::hata);
    hata_->setVisible(!s_.yukHatasi.isEmpty());
    d->addWidget(hata_);
    d->addStretch();
    kaydir->setWidget(ic);
    dis->addWidget(kaydir, 1);
    if (firmaVar) {
      ekle_ = new QPushButton(QStringLiteral("Havuza ekle"), this);
      ekle_->setObjectName(QStringLiteral("havuzaEkle"));
      ogeler::rol(ekle_, ogeler::Rol::birincil);
      connect(ekle_, &QPushButton::clicked, this, [this] { bilesenler::arkada(kaydet(), this); });
      dis->addWidget(ekle_, 0, Qt::AlignRight);
    }
    // as tall as the form, within the screen (the kit sizes it when shown)
    setMinimumWidth(540);
    // The first run gives the labels made without text their wording and sets the button's state,
    // so it has to follow the creation of the widgets.
    yenile();
  }

  QPushButton *ekle_ = nullptr;

 private:
  static QLabel *etiket(const QString &t, QWidget *ust) {
    auto *l = new QLabel(t, ust);
    ogeler::rol(l, ogeler::Rol::etiket);
    return l;
  }
  static QLineEdit *alan(const QString &ad, const QString &etiketi, QWidget *ust, QHBoxLayout *satir) {
    auto *k = new QWidget(ust);
    auto *d = new QVBoxLayout(k);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(etiket(etiketi, k));
    auto *e = new QLineEdit(k);
    e->setObjectName(ad);
    d->addWidget(e);
    satir->addWidget(k, 1);
    return e;
  }
  // The pointer leads into s_.firmalar, which this class does not change after construction. It is
  // null while no firm is chosen.
  const havuz_arka::BagliFirma *seciliFirma() const {
    if (!s_.firmalar) return nullptr;
    for (const auto &f : *s_.firmalar)
      if (!firma_.isEmpty() && f.kod == firma_) return &f;
    return nullptr;
  }
  void yonSec(const QString &y) {
    if (yon_ == y) return;
    yon_ = y;
    yenile();
  }
  // Derives labels, marks and button state from firma_, yon_, mesgul_ and the address, so whoever
  // changes one of these calls it afterwards. Without the firm box there is no form, and it
  // returns at once.
  void yenile() {
    if (!firmaSecimi_) return;
    const bool firmadan = yon_ == QLatin1String("firmadan");
    ogeler::rol(firmadan_, firmadan ? ogeler::Rol::birincil : ogeler::Rol::cizgili);
    ogeler::rol(firmaya_, firmadan ? ogeler::Rol::cizgili : ogeler::Rol::birincil);
    const havuz_arka::BagliFirma *f = seciliFirma();
    firmaSatiri_->setVisible(f != nullptr);
    // With "firmadan" the firm's address is the pick-up ("Alış") and the typed one the delivery;
    // with "firmaya" the two change places, so this line and the address label must turn together.
    if (f)
      firmaSatiri_->setText((firmadan ? QStringLiteral("Alış") : QStringLiteral("Teslim")) +
                            QStringLiteral(": ") + f->adres);
    adresEtiketi_->setText(
        (firmadan ? QStringLiteral("Teslim adresi (müşteri)") : QStringLiteral("Alış adresi (müşteri)")) +
        QStringLiteral(" *"));
    QString ad = f ? f->ad : QString();
    // Stands in for a name that is missing, so that the sentence below still reads as one.
    if (ad.isEmpty()) ad = QStringLiteral("firmanın");
    notKutusu_->setText(
        QStringLiteral("Paket ") + ad +
        QStringLiteral(" paketidir; yükün içeriğinden firma sorumludur. Üçüncü bir adrese taşıma "
                       "yapılmaz: bir uç her zaman firmadır."));
    if (ekle_) ekle_->setEnabled(!firma_.isEmpty() && !adres_->toPlainText().trimmed().isEmpty() && !mesgul_);
  }
  // Sends the package. The field check runs before mesgul_ is set, so an input that it refuses
  // leaves the button usable.
  QCoro::Task<> kaydet() {
    QPointer<AraciPaketDiyalogu> ben(this);
    if (denetim_ && !denetim_->denetle()) co_return;
    mesgul_ = true;
    hata_->hide();
    // Disables the button through mesgul_ before the wait, so a second click cannot send the
    // package twice.
    yenile();
    havuz_arka::AraciPaketi paket;
    paket.firma = firma_;
    paket.yon = yon_;
    paket.adres = adres_->toPlainText();
    paket.telefon = telefon_->text();
    paket.musteriAdi = musteri_->text();
    paket.notu = not_->text();
    // An empty amount is sent as 0.
    paket.tutar = tutarSayisi(tutar_->text()).value_or(Json(0));
    const QString kod = kod_;
    std::exception_ptr hata;
    try {
      co_await havuz_arka::araciPaketiEkle(kod, paket);
    } catch (...) {
      hata = std::current_exception();
    }
    if (!ben) co_return;
    if (!hata) {
      // mesgul_ stays set, so the button remains disabled while the dialog closes.
      accept();
      co_return;
    }
    mesgul_ = false;
    QString m = paketler::hataMetni(hata);
    if (m.isEmpty()) m = QStringLiteral("İşlem yapılamadı.");
    hata_->setText(m);
    hata_->show();
    yenile();
  }

  QString kod_;
  AraciDurumu s_;
  QString firma_;
  QString yon_ = QStringLiteral("firmadan");
  bool mesgul_ = false;
  QComboBox *firmaSecimi_ = nullptr;
  QPushButton *firmadan_ = nullptr, *firmaya_ = nullptr;
  QLabel *firmaSatiri_ = nullptr, *adresEtiketi_ = nullptr, *notKutusu_ = nullptr, *hata_ = nullptr;
  QPlainTextEdit *adres_ = nullptr;
  QLineEdit *musteri_ = nullptr, *telefon_ = nullptr, *tutar_ = nullptr, *not_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;
};

}  // namespace

// Loads the firms before there is a dialog, so the dialog gets its final list at construction. If
// the page has gone by then, nothing opens.
QCoro::Task<> araciPaketFormu(QWidget *baglam, QString kod) {
  QPointer<QWidget> b(baglam);
  AraciDurumu s = co_await bagliFirmalar(kod);
  if (!b) co_return;
  auto *d = new AraciPaketDiyalogu(kod, std::move(s), b->window());
  co_await bilesenler::diyalogBekle(d);
}

// Opens the edit dialog with what can be found out about the package. The package's own fields are
// copied before the first wait; the order and its products are extras whose absence only makes the
// form plainer.
QCoro::Task<> paketDuzenle(QWidget *baglam, QString kod, HavuzPaketi paket,
                           std::function<void(QString)> bildir) {
  QPointer<QWidget> b(baglam);
  satis_paket_duzenle::Paket p;
  p.id = paket.id;
  p.adisyonNo = havuz::str(paket.ham(), "adisyonNo");
  p.musteriAdi = paket.musteriAdi();
  p.telefon = paket.telefon();
  p.adres = havuz::str(paket.ham(), "adres");
  p.aciklama = paket.aciklama();
  p.odemeTuru = paket.odemeTuru();
  p.urunler = paket.urunler();
  p.genelToplam = paket.genelToplam();
  // The order behind the package is a map; any other answer, or a failed
  // look-up, opens the plain form (the pool shows no message for it).
  std::optional<Json> siparis;
  try {
    const Json c = co_await havuz_siparisi::oku(kod, p.id);
    if (c.is_object()) siparis = c;
  } catch (...) {
    siparis.reset();  // no order known: the plain form edits the products text and amount
  }
  QList<siparis_girisi::GirisUrunu> urunler;
  // The product list serves order entry alone, so without an order it is not asked for.
  if (siparis) {
    try {
      urunler = co_await siparis_girisi::girisUrunleri(kod);
    } catch (...) {
      urunler.clear();  // the customer fields alone, without order entry
    }
  }
  QStringList ilkler;
  ilkler << QStringLiteral("Nakit") << QStringLiteral("Kredi Kartı");
  // Unlike the two look-ups above, a failure here is not caught: it passes to the caller and no
  // dialog opens.
  const QStringList odemeler = co_await siparis_girisi::odemeSekilleri(kod, ilkler);
  if (!b) co_return;
  auto *d = new satis_paket_duzenle::detail::PaketDuzenle(kod, std::move(p), std::move(siparis),
                                                          std::move(urunler), odemeler, b->window());
  // The answer is copied out when the dialog finishes, into storage shared with the handler, so
  // reading it after the wait does not depend on the dialog still being there.
  auto cevap = std::make_shared<std::optional<QString>>();
  QObject::connect(d, &QDialog::finished, d, [d, cevap] { *cevap = d->cevap(); });
  co_await bilesenler::diyalogBekle(d);
  // An answer left unset means the dialog ended without a result to report, and the caller hears
  // nothing.
  if (*cevap && bildir) bildir(**cevap);
}

}  // namespace paket_formu
