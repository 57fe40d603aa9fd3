/*
 * Shows one courier's profile as a card, and in a dialog, with the text rules for its IBAN,
 * emergency contact and document validity. The card starts two reads when it is built: the kept
 * copy can fill it only until the fresh read has answered, and the photo is fetched after a fresh
 * profile that has one. A read that brings news changes the members and calls ciz, which drops the
 * old content and builds it again from profil_, yuklendi_, hata_ and foto_. The reads wait on the
 * backend while the card may be deleted, so each holds a QPointer and tests it before it touches a
 * member.
 */
#include "kuryeler/teslim_kurye.h"

#include <QDateTime>
#include <QDialog>
#include <QFontDatabase>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "kuryeler/kuryeler_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/tema.h"
#include "zemvar/paketler.h"

namespace teslim_kurye {
namespace {

// The static sits inside the function so that it is constructed at first use, whatever the order
// in which other statics start. An empty function means that no clock was set.
std::function<qint64()> &saat() {
  static std::function<qint64()> s;
  return s;
}
qint64 simdi() { return saat() ? saat()() : QDateTime::currentMSecsSinceEpoch(); }

// Pairs of the stored kind and its display name. A kind that is not listed here still gets a row,
// named by the kind itself through belgeAdi.
const QList<QPair<QString, QString>> &belgeTurleri() {
  static const QList<QPair<QString, QString>> l = {
      {QStringLiteral("ehliyet"), QStringLiteral("Ehliyet")},
      {QStringLiteral("src"), QStringLiteral("SRC belgesi")},
      {QStringLiteral("ikametgah"), QStringLiteral("İkametgah")},
  };
  return l;
}

// An unknown kind gives an empty text; bilgiAlanlari relies on that to leave the kind out and show
// the plate alone.
QString aracAdi(const QString &tur) {
  static const QMap<QString, QString> m = {
      {QStringLiteral("motor"), QStringLiteral("Motosiklet")},
      {QStringLiteral("elektrikliMotor"), QStringLiteral("Elektrikli motor")},
      {QStringLiteral("bisiklet"), QStringLiteral("Bisiklet")},
      {QStringLiteral("araba"), QStringLiteral("Otomobil")},
      {QStringLiteral("yaya"), QStringLiteral("Yaya")},
  };
  return m.value(tur);
}

// The image of a base64 text; a null image when it does not decode.
QImage cozulmusGorsel(const QString &taban64) {
  // With the abort flag a foreign character fails the whole decoding; without it such characters
  // would be skipped and damaged bytes handed on as a picture.
  const QByteArray b =
      QByteArray::fromBase64Encoding(taban64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors).decoded;
  return b.isEmpty() ? QImage() : QImage::fromData(b);
}

using teslim_ortak::rolluYazi;

// A view that the wheel zooms and the pointer moves.
class GorselGorunumu : public QGraphicsView {
 public:
  // The scene gets the view as parent because setScene does not take ownership. The anchor under
  // the mouse keeps the point below the pointer in place while wheelEvent scales.
  explicit GorselGorunumu(const QImage &g, QWidget *ust) : QGraphicsView(ust) {
    setObjectName(QStringLiteral("gorselGorunumu"));
    auto *sahne = new QGraphicsScene(this);
    sahne->addPixmap(QPixmap::fromImage(g));
    setScene(sahne);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setRenderHint(QPainter::SmoothPixmapTransform);
  }
  // One matrix entry is enough as the zoom, since wheelEvent scales both axes by the same factor
  // and nothing here rotates the view.
  double olcek() const { return transform().m11(); }

 protected:
  void wheelEvent(QWheelEvent *e) override {
    // The two factors are reciprocals (1.25 × 0.8 = 1), so a step in and a step out lead back to
    // the same size.
    const double k = e->angleDelta().y() > 0 ? 1.25 : 0.8;
    const double yeni = olcek() * k;
    // A step that would leave the range is dropped, not shortened. From scale 1, sixteen steps in
    // give about 35.5; the seventeenth would give 44.4 and does nothing.
    if (yeni < 0.05 || yeni > 40) return;
    scale(k, k);
  }
};

}  // namespace

// The clock is shared by all cards of the process. It is read at each draw, so texts already on a
// card change only with its next ciz.
void saatAyarla(std::function<qint64()> s) { saat() = std::move(s); }

// The last group may be shorter: 26 characters give six groups of four and one of two. Blanks
// already in the text count as characters, and an empty text stays empty.
QString ibanMetni(const QString &iban) {
  QStringList parcalar;
  for (qsizetype i = 0; i < iban.size(); i += 4) parcalar << iban.mid(i, 4);
  return parcalar.join(u' ');
}

// Empty parts are left out before joining, so no separator stands alone: a name and a phone
// without a relation give "name · phone", and three empty parts give an empty text.
QString acilDurumMetni(const kuryeler_arka::kurye_profili::AcilDurum &acil) {
  QStringList l;
  for (const QString &v : {acil.ad, acil.yakinlik, acil.tel})
    if (!v.isEmpty()) l << v;
  return l.join(QStringLiteral(" · "));
}

// The stored map is first turned into the typed contact, so both overloads follow one formatting
// rule.
QString acilDurumMetni(const Json &acil) {
  return acilDurumMetni(kuryeler_arka::kurye_profili::acilDurum(acil));
}

std::optional<Gecerlilik> gecerlilik(const Json &bitis, qint64 simdiMs) {
  return gecerlilik(json::gercekMi(bitis), simdiMs);
}

// Works from the expiry and a given moment, both in epoch ms, so the caller decides what "now" is.
// More than 30 days ahead the text is the date alone and the kind stays Normal.
std::optional<Gecerlilik> gecerlilik(std::optional<double> ms, qint64 simdiMs) {
  if (!ms) return std::nullopt;
  // The date text is made from a whole number of milliseconds; a value that has none gives no
  // validity at all.
  const auto tam = json::tamKisim(*ms);
  if (!tam) return std::nullopt;
  // Rounded down, not towards zero: an expiry one hour ago is -1/24 day, becomes -1 and counts as
  // expired, where truncation would give 0. Twelve hours ahead gives 0 days left, 36 hours gives
  // 1, and 30 days and 23 hours still count as 30.
  const double gun = std::floor((*ms - double(simdiMs)) / 86400000.0);
  Gecerlilik g;
  g.metin = QStringLiteral(" · geçerlilik ") + tema::tarihMetni(*tam);
  if (gun < 0) {
    g.metin += QStringLiteral(" (süresi dolmuş)");
    g.tur = Gecerlilik::Tur::Hata;
  } else if (gun <= 30) {
    g.metin += QStringLiteral(" (") + QString::number(qint64(gun)) + QStringLiteral(" gün kaldı)");
    g.tur = Gecerlilik::Tur::Uyari;
  }
  return g;
}

QString belgeAdi(const QString &tur) {
  for (const auto &[k, ad] : belgeTurleri())
    if (k == tur) return ad;
  return tur;
}

// Gives one row for each document entry of the profile, in the profile's order. Entries that are
// not present are kept too, so that the card can mark them as not added.
QList<BelgeSatiri> belgeSatirlari(const kuryeler_arka::kurye_profili::Kayit &profil) {
  QList<BelgeSatiri> l;
  for (const kuryeler_arka::kurye_profili::Belge &b : profil.belgeler)
    l << BelgeSatiri{b.tur, belgeAdi(b.tur), b.var, b.sinif, b.bitis, b.gorselVar};
  return l;
}

QList<BelgeSatiri> belgeSatirlari(const Json &profil) {
  return belgeSatirlari(kuryeler_arka::kurye_profili::kayit(profil));
}

QCoro::Task<> kuryeProfiliAc(QWidget *ekran, QString tel, QString baslik) {
  // The top-level window becomes the parent, not the screen widget itself. A null screen is
  // allowed and gives a dialog without a parent.
  auto *d = new QDialog(ekran ? ekran->window() : nullptr);
  d->setObjectName(QStringLiteral("kuryeProfiliPenceresi"));
  d->setWindowTitle(baslik);
  d->setMaximumWidth(672);
  d->setMinimumWidth(600);  // as tall as the profile (the kit sizes it when shown)
  d->setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(d, ogeler::Rol::zemin);
  auto *v = new QVBoxLayout(d);
  auto *ust = new QHBoxLayout;
  auto *b = rolluYazi(baslik, ogeler::Rol::metin, d, QStringLiteral("font-size:18pt;font-weight:600;"));
  b->setObjectName(QStringLiteral("profilBasligi"));
  ust->addWidget(b, 1);
  auto *kapat = new QPushButton(QStringLiteral("✕"), d);
  kapat->setObjectName(QStringLiteral("profilKapat"));
  kapat->setToolTip(QStringLiteral("Kapat"));
  ogeler::rol(kapat, ogeler::Rol::duz);
  QObject::connect(kapat, &QPushButton::clicked, d, &QDialog::reject);
  ust->addWidget(kapat);
  v->addLayout(ust);
  // The card starts its reads in its constructor, so loading is already under way when the dialog
  // appears with the waiting text.
  auto *kaydirma = bilesenler::kaydirmaAlani(d);
  kaydirma->setWidget(new KuryeProfili(tel, kaydirma));
  v->addWidget(kaydirma, 1);
  co_await bilesenler::diyalogBekle(d);
}

}  // namespace teslim_kurye

// ---------------------------------------------------------------------------

KuryeProfili::KuryeProfili(QString tel, QWidget *ust) : QWidget(ust), tel_(std::move(tel)) {
  setObjectName(QStringLiteral("kuryeProfili"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // The first draw comes before any answer, so it shows the waiting text. It needs duzen_, which
  // must therefore exist by now.
  ciz();
  // Both reads start at once; the kept copy counts only while the fresh one
  // has not answered.
  onbellekOku();
  // The returned tasks of both reads are dropped: a QCoro task starts at once and runs on without
  // its handle. Nobody awaits them, so they catch the backend's errors themselves.
  tazeOku();
}

QCoro::Task<> KuryeProfili::onbellekOku() {
  QPointer<KuryeProfili> ben(this);
  std::optional<kuryeler_arka::kurye_profili::Kayit> kopya;
  try {
    kopya = co_await kuryeler_arka::kurye_profili::onbellek(tel_);
  } catch (...) {
    co_return;  // an unreadable kept copy: the card waits for the backend
  }
  // Here yuklendi_ guards the order of the two answers: a kept copy that arrives late must not
  // overwrite the fresh profile.
  if (!ben || yuklendi_ || !kopya) co_return;
  profil_ = std::move(kopya);
  ciz();
}

QCoro::Task<> KuryeProfili::tazeOku() {
  QPointer<KuryeProfili> ben(this);
  std::optional<kuryeler_arka::kurye_profili::Kayit> cevap;
  // The exception is kept instead of handled in the catch block, so that the test of the card and
  // the setting of yuklendi_ stand once for both outcomes.
  std::exception_ptr hata;
  try {
    cevap = co_await kuryeler_arka::kurye_profili::oku(tel_);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  yuklendi_ = true;
  // On a failure profil_ is left alone: a kept copy stays on view and ciz adds the notice from
  // hata_. Without a copy the same text becomes the error of the card.
  if (hata) {
    hata_ = paketler::kodunuAt(paketler::hamMetin(hata));
    ciz();
    co_return;
  }
  // An empty answer also replaces a kept copy; ciz then finds no profile and no error text and
  // says only that the profile could not be read.
  profil_ = std::move(cevap);
  hata_.clear();
  ciz();
  // The card is drawn before the photo is asked for, so its text does not wait for the picture.
  // The photo's arrival causes one more draw.
  if (profil_ && profil_->fotoVar) co_await fotoOku();
}

QCoro::Task<> KuryeProfili::fotoOku() {
  QPointer<KuryeProfili> ben(this);
  std::optional<QString> t;
  try {
    t = co_await kuryeler_arka::kurye_profili::gorsel(tel_, QStringLiteral("foto"));
  } catch (...) {
    co_return;  // no photo: the avatar keeps the initial
  }
  if (!ben || !t) co_return;
  const QImage g = teslim_kurye::cozulmusGorsel(*t);
  // A photo that does not decode counts as no photo, without a message; gorselAc does report it,
  // because there the user asked for the picture.
  if (g.isNull()) co_return;
  foto_ = g;
  ciz();
}

// The kind is taken by value because it is needed again after the wait, for the window title, when
// the caller's string may be gone.
QCoro::Task<> KuryeProfili::gorselAc(QString tur) {
  QPointer<KuryeProfili> ben(this);
  std::optional<QString> t;
  try {
    t = co_await kuryeler_arka::kurye_profili::gorsel(tel_, tur);
  } catch (...) {
    co_return;  // a failed fetch shows nothing
  }
  if (!ben || !t) co_return;
  const QImage g = teslim_kurye::cozulmusGorsel(*t);
  auto *d = new QDialog(window());
  d->setObjectName(QStringLiteral("gorselPenceresi"));
  d->setWindowTitle(teslim_kurye::belgeAdi(tur));
  d->resize(640, 560);
  auto *v = new QVBoxLayout(d);
  if (g.isNull()) {
    // The text did not decode as a picture: say so in the viewer.
    v->addWidget(teslim_kurye::rolluYazi(QStringLiteral("Görsel açılamadı."), ogeler::Rol::ikincil, d));
  } else {
    v->addWidget(new teslim_kurye::GorselGorunumu(g, d), 1);
  }
  auto *kapat = new QPushButton(QStringLiteral("Kapat"), d);
  kapat->setObjectName(QStringLiteral("gorselKapat"));
  ogeler::rol(kapat, ogeler::Rol::sessiz);
  connect(kapat, &QPushButton::clicked, d, &QDialog::accept);
  v->addWidget(kapat, 0, Qt::AlignRight);
  // Nothing of the card is touched after this wait, so the card may be deleted while the viewer is
  // open.
  co_await bilesenler::diyalogBekle(d);
}

namespace {

// One field of the profile: its caption over its value.
void alanEkle(QVBoxLayout *v, QWidget *ust, const QString &baslik, const QString &ad, QWidget *deger) {
  // The object name goes on the container and tells the fields apart; the value labels within all
  // share the name "deger".
  auto *k = new QWidget(ust);
  k->setObjectName(ad);
  auto *kv = new QVBoxLayout(k);
  kv->setContentsMargins(0, 0, 0, 0);
  kv->setSpacing(2);
  kv->addWidget(teslim_kurye::rolluYazi(baslik, ogeler::Rol::ikincil, k, QStringLiteral("font-size:12pt;")));
  // Values are made without a parent. Taking them over here ties them to the field, so they are
  // deleted with the old content at the next draw.
  deger->setParent(k);
  kv->addWidget(deger);
  v->addWidget(k);
}

// The label has no parent until alanEkle takes it. The card asks for selectable text for the phone
// and the IBAN, so that they can be copied.
QLabel *degerEtiketi(const QString &m, bool secilir = false) {
  auto *l = teslim_kurye::rolluYazi(m, ogeler::Rol::metin, nullptr);
  l->setObjectName(QStringLiteral("deger"));
  l->setWordWrap(true);
  if (secilir) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

QLabel *eklenmediEtiketi() {
  auto *l = teslim_kurye::rolluYazi(QStringLiteral("eklenmedi"), ogeler::Rol::ikincil, nullptr);
  l->setObjectName(QStringLiteral("deger"));
  return l;
}

}  // namespace

void KuryeProfili::ciz() {
  using ogeler::Rol;
  using teslim_kurye::rolluYazi;
  // Each draw replaces the whole content and only duzen_ stays, so a pointer to a widget inside
  // the content must not be kept across draws.
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  icerik_ = new QWidget(this);
  auto *v = new QVBoxLayout(icerik_);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(10);
  duzen_->addWidget(icerik_);

  // Three states follow from two members: no profile and no answer yet is waiting, no profile
  // after an answer is an error, and a profile is shown whether it is kept or fresh.
  if (!profil_ && !yuklendi_) {
    auto *l = rolluYazi(QStringLiteral("Profil yükleniyor…"), Rol::ikincil, icerik_);
    l->setObjectName(QStringLiteral("profilDurumu"));
    v->addWidget(l);
    // Each way out of ciz emits the signal, so a listener learns of the waiting and error states
    // as well.
    Q_EMIT cizildi();
    return;
  }
  if (!profil_) {
    v->addWidget(
        rolluYazi(QStringLiteral("Profil"), Rol::metin, icerik_, QStringLiteral("font-weight:600;")));
    auto *l = rolluYazi(QStringLiteral("Kurye profili okunamadı") +
                            (hata_.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + hata_),
                        Rol::hata, icerik_);
    l->setObjectName(QStringLiteral("profilDurumu"));
    l->setWordWrap(true);
    v->addWidget(l);
    Q_EMIT cizildi();
    return;
  }
  // A reference into the member is enough, because the draw runs through without a wait and
  // nothing in it assigns profil_.
  const kuryeler_arka::kurye_profili::Kayit &p = *profil_;
  ustSatir(v, p);

  // A profile together with an error text means that the kept copy is on view and the fresh read
  // failed; a successful read clears hata_.
  if (!hata_.isEmpty()) {
    auto *n = rolluYazi(QStringLiteral("Son hâli gösteriliyor; tazelenemedi: ") + hata_, Rol::uyari, icerik_,
                        QStringLiteral("font-size:12pt;"));
    n->setObjectName(QStringLiteral("profilUyari"));
    n->setWordWrap(true);
    v->addWidget(n);
  }

  bilgiAlanlari(v, p);
  alanEkle(v, icerik_, QStringLiteral("Belgeler"), QStringLiteral("alanBelgeler"), belgelerKutusu(p));

  auto *not_ =
      rolluYazi(QStringLiteral("Bu bilgileri kurye kendi uygulamasından (Ayarlar › Profil) girer; yalnızca "
                               "çalıştığı firma ve aracı görür."),
                Rol::ikincil, icerik_, QStringLiteral("font-size:12pt;"));
  not_->setWordWrap(true);
  v->addWidget(not_);
  v->addStretch(1);
  Q_EMIT cizildi();
}

// Avatar, name and courier number.
void KuryeProfili::ustSatir(QVBoxLayout *v, const kuryeler_arka::kurye_profili::Kayit &p) {
  using ogeler::Rol;
  using teslim_kurye::rolluYazi;
  const QString &ad = p.adSoyad;
  auto *ust = new QHBoxLayout;
  auto *avatar = new QLabel(icerik_);
  avatar->setObjectName(QStringLiteral("profilAvatar"));
  avatar->setFixedSize(56, 56);
  avatar->setAlignment(Qt::AlignCenter);
  if (!foto_.isNull()) {
    QPixmap yuvarlak(56, 56);
    // A new pixmap has undefined contents, and the clip keeps the painting inside the circle, so
    // the corners must be made transparent first.
    yuvarlak.fill(tema::renk(tema::Rol::saydam));
    QPainter boya(&yuvarlak);
    boya.setRenderHint(QPainter::Antialiasing);
    QPainterPath yol;
    yol.addEllipse(0, 0, 56, 56);
    boya.setClipPath(yol);
    boya.drawImage(QRect(0, 0, 56, 56),
                   foto_.scaled(56, 56, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    // The painter has to let go of the pixmap before the label takes it.
    boya.end();
    avatar->setPixmap(yuvarlak);
    avatar->setProperty("foto", true);
  } else {
    QString harf = QStringLiteral("?");
    if (!ad.isEmpty()) {
      // The initial is the first character as a reader sees it, not the first code unit: an "I"
      // followed by a combining dot is two units and both are taken. When no boundary is found,
      // one unit is used.
      QTextBoundaryFinder b(QTextBoundaryFinder::Grapheme, ad);
      const qsizetype son = b.toNextBoundary();
      harf = ad.left(son > 0 ? son : 1);
    }
    avatar->setText(harf);
    // The radius is half of the 56 pixel side, which makes the label a circle like the photo.
    ogeler::rol(avatar, ogeler::Rol::basariZeminliMarka,
                QStringLiteral("border-radius:28px;font-size:20pt;font-weight:900;"));
  }
  ust->addWidget(avatar);
  auto *isim = new QVBoxLayout;
  auto *adEt = rolluYazi(ad.isEmpty() ? QStringLiteral("Profil") : ad, Rol::metin, icerik_,
                         QStringLiteral("font-size:16pt;font-weight:700;"));
  adEt->setObjectName(QStringLiteral("profilAdi"));
  isim->addWidget(adEt);
  const QString &no = p.kisiNo;
  if (!no.isEmpty()) {
    auto *n =
        rolluYazi(QStringLiteral("Kurye No ") + no, Rol::ikincil, icerik_, QStringLiteral("font-size:12pt;"));
    n->setObjectName(QStringLiteral("profilNo"));
    isim->addWidget(n);
  }
  ust->addLayout(isim, 1);
  v->addLayout(ust);
}

// Phone, and for a courier past the application address, IBAN and emergency
// contact; the vehicle.
void KuryeProfili::bilgiAlanlari(QVBoxLayout *v, const kuryeler_arka::kurye_profili::Kayit &p) {
  // An empty phone leaves its field out, while an empty address, IBAN or emergency contact below
  // keeps its caption and reads "eklenmedi".
  const QString &telefon = p.telefon;
  if (!telefon.isEmpty())
    alanEkle(v, icerik_, QStringLiteral("Telefon"), QStringLiteral("alanTelefon"),
             degerEtiketi(telefon, true));
  if (!p.basvuru) {
    const QString &adres = p.adres;
    alanEkle(v, icerik_, QStringLiteral("Adres"), QStringLiteral("alanAdres"),
             adres.isEmpty() ? eklenmediEtiketi() : degerEtiketi(adres));
    const QString &iban = p.iban;
    if (iban.isEmpty()) {
      alanEkle(v, icerik_, QStringLiteral("IBAN"), QStringLiteral("alanIban"), eklenmediEtiketi());
    } else {
      auto *l = degerEtiketi(teslim_kurye::ibanMetni(iban), true);
      // The fixed-width font gives all full groups of four the same width.
      l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
      alanEkle(v, icerik_, QStringLiteral("IBAN"), QStringLiteral("alanIban"), l);
    }
    alanEkle(v, icerik_, QStringLiteral("Acil durum kişisi"), QStringLiteral("alanAcil"),
             p.acilDurum ? degerEtiketi(teslim_kurye::acilDurumMetni(*p.acilDurum)) : eklenmediEtiketi());
  }
  if (p.aracVar) {
    const QString &tur = p.aracTuru;
    const QString &plaka = p.plaka;
    // With neither a kind nor a plate there is nothing to say, so the field is left out although
    // the profile has a vehicle.
    if (!tur.isEmpty() || !plaka.isEmpty()) {
      QStringList l;
      if (const QString a = teslim_kurye::aracAdi(tur); !a.isEmpty()) l << a;
      if (!plaka.isEmpty()) l << plaka;
      alanEkle(v, icerik_, QStringLiteral("Araç"), QStringLiteral("alanArac"),
               degerEtiketi(l.join(QStringLiteral(" · "))));
    }
  }
}

// Documents: each with its validity and, where there is one, its image.
QWidget *KuryeProfili::belgelerKutusu(const kuryeler_arka::kurye_profili::Kayit &p) {
  using ogeler::Rol;
  using teslim_kurye::rolluYazi;
  // Made without a parent; the caller passes it to alanEkle, which takes it over.
  auto *belgeler = new QWidget;
  auto *bv = new QVBoxLayout(belgeler);
  bv->setContentsMargins(0, 0, 0, 0);
  bv->setSpacing(2);
  // The clock is read once, so all rows are judged at the same moment even when a day turns during
  // the draw.
  const qint64 simdi = teslim_kurye::simdi();
  for (const auto &s : teslim_kurye::belgeSatirlari(p)) {
    auto *satir = new QWidget(belgeler);
    satir->setObjectName(QStringLiteral("belge_") + s.tur);
    satir->setProperty("var", s.var);
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto *adL = rolluYazi(s.ad, s.var ? Rol::metin : Rol::ikincil, satir);
    adL->setObjectName(QStringLiteral("belgeAdi"));
    h->addWidget(adL);
    if (!s.sinif.isEmpty())
      h->addWidget(rolluYazi(QStringLiteral(" · ") + s.sinif + QStringLiteral(" sınıfı"), Rol::metin, satir));
    if (const auto g = teslim_kurye::gecerlilik(s.bitis, simdi)) {
      const Rol r = g->tur == teslim_kurye::Gecerlilik::Tur::Hata    ? Rol::hata
                    : g->tur == teslim_kurye::Gecerlilik::Tur::Uyari ? Rol::uyari
                                                                     : Rol::metin;
      auto *gl = rolluYazi(g->metin, r, satir);
      gl->setObjectName(QStringLiteral("gecerlilik"));
      h->addWidget(gl);
    }
    if (!s.var) h->addWidget(rolluYazi(QStringLiteral(" · eklenmedi"), Rol::ikincil, satir));
    if (s.gorselVar) {
      auto *b = new QPushButton(QStringLiteral("Görseli aç"), satir);
      b->setObjectName(QStringLiteral("gorselAc"));
      ogeler::rol(b, Rol::baglanti);
      // The kind is copied into the handler because the rows are a temporary list that is gone
      // after the loop, while the button lives on.
      connect(b, &QPushButton::clicked, this, [this, tur = s.tur] { gorselAc(tur); });
      h->addWidget(b);
    }
    h->addStretch(1);
    bv->addWidget(satir);
  }
  return belgeler;
}
