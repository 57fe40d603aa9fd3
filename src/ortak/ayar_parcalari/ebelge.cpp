/*
 * Shows the e-invoice connection of a business as an expandable row and lets the user edit, save,
 * test and remove its settings. The row reads the settings, keeps the current copy and builds the
 * detail form when opened. The form works on its own copy, and changed settings go back through a
 * callback: the row stores them, redraws itself and hands them to the open form again. Each state
 * change rebuilds the form's body, while the input fields are kept apart and moved into the new
 * body so that typed text survives. The network calls are coroutines that can outlast their
 * widget, so they check a guarded pointer after waiting before they touch it.
 */
#include "ortak/ayar_parcalari/ebelge.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ayar_parcalari/baglantilar.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "veri/baglanti_ayarlari.h"
#include "zemvar/paketler.h"

using namespace isletme_ekleri;
using ayar_ortak::sonuclar;
using ayar_ortak::temizle;
using ayar_ortak::yazi;
using baglanti_ayarlari::EBelgeAyari;
using baglanti_ayarlari::EBelgeSaglayicisi;
using baglanti_ayarlari::FormAlani;

namespace {

// A whole number, else a decimal with a point; nothing otherwise.
std::optional<Json> _sayiOku(const QString &t) {
  static const QRegularExpression tam(QStringLiteral("^[+-]?[0-9]+$"));
  static const QRegularExpression ondalik(
      QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
  // Whole numbers go first so that "10" stays an integer in the JSON. One too long for 64 bits,
  // such as "99999999999999999999", fails here and falls through to the decimal pattern, which
  // also accepts bare digits.
  if (tam.match(t).hasMatch()) {
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (ok) return Json(static_cast<long long>(v));
  }
  if (ondalik.match(t).hasMatch()) {
    bool ok = false;
    const double v = t.toDouble(&ok);
    // A number beyond the range of a double, such as "1e999", matches the pattern but gives
    // nothing here.
    if (ok && std::isfinite(v)) return Json(v);
  }
  return std::nullopt;
}

QLabel *_etiket(const QString &m, QWidget *ust, const char *stil = nullptr) {
  return yazi(m, ust, stil ? QString::fromLatin1(stil) : QString());
}
QLabel *_etiket(const QString &m, QWidget *ust, ayar_ortak::YaziRolu rol, const char *olcu = nullptr) {
  return yazi(m, ust, rol, olcu ? QString::fromLatin1(olcu) : QString());
}

}  // namespace

// Cuts everything up to and including the "EBELGE:" marker, so that "x EBELGE: Hesap yok" shows as
// "Hesap yok". The marker counts only in the first line; a text without it there is returned
// whole.
QString isletme_ekleri::_eBelgeHata(const std::exception &hata) {
  QString m = paketler::hataMetni(hata);
  const int satirSonu = m.indexOf(QLatin1Char('\n'));
  const int i = m.indexOf(QStringLiteral("EBELGE:"));
  if (i >= 0 && (satirSonu < 0 || i < satirSonu)) {
    // 7 is the length of "EBELGE:"; the blanks after it are skipped too.
    int j = i + 7;
    while (j < m.size() && (m[j] == QLatin1Char(' ') || m[j] == QLatin1Char('\t'))) ++j;
    m = m.mid(j);
  }
  return m;
}

// ---------------------------------------------------------------- detail

namespace {
// The setting read again after a test; a failed read or an answer that is
// no map keeps the one shown.
QCoro::Task<> _ayariYenile(QString kod, std::function<void(EBelgeAyari)> degistir) {
  std::optional<EBelgeAyari> a;
  try {
    a = co_await baglanti_ayarlari::eBelgeAyariOku(kod);
  } catch (...) {
    // The reread keeps the setting shown when it fails.
    co_return;
  }
  if (a) degistir(std::move(*a));
}
}  // namespace

namespace isletme_ekleri::detail {

// Reads "Yemek=10, İçecek=20" into one rate per category, splitting at commas first and then at
// "=". The first unreadable part ends the reading with an error and drops the rates collected so
// far, so a caller never gets half a list. A category given twice keeps its last rate.
EBelgeAyrinti::KategoriSonucu EBelgeAyrinti::kategoriCoz(const QString &metin) {
  KategoriSonucu s;
  for (const QString &parca : metin.split(QLatin1Char(','))) {
    const QStringList p = parca.split(QLatin1Char('='));
    if (p.size() < 2) {
      // A number standing alone is what a decimal comma leaves behind
      // ("Yemek=10,5"): saving 10 would report a wrong rate as saved.
      const QString yalniz = parca.trimmed();
      // "Yemek=10,5" splits into "Yemek=10" and "5", and the lone 5 ends up here. Parts without
      // "=" that are not numbers, empty ones among them, are skipped.
      if (!yalniz.isEmpty() && _sayiOku(yalniz)) {
        s.hata =
            QStringLiteral("Kategori oranı okunamadı: \"") + yalniz +
            QStringLiteral("\" bir kategoriye ait değil. Ondalık oranlarda nokta kullanın (ör. Yemek=10.5).");
        s.oranlar = Json::object();
        return s;
      }
      continue;
    }
    const QString kategori = p[0].trimmed(), oran = p[1].trimmed();
    // A half-filled pair such as "Yemek=" is passed over without an error.
    if (kategori.isEmpty() || oran.isEmpty()) continue;
    auto sayi = _sayiOku(oran);
    if (!sayi) {
      s.hata = QStringLiteral("Kategori oranı okunamadı: \"") + kategori + QStringLiteral("=") + oran +
               QStringLiteral("\". Oranı sayı olarak yazın (ör. Yemek=10).");
      s.oranlar = Json::object();
      return s;
    }
    s.oranlar[json::ss(kategori)] = *sayi;
  }
  return s;
}

// Writes the rates in the form kategoriCoz reads back, for example "Yemek=10, İçecek=20".
QString EBelgeAyrinti::kategoriMetni(const QList<QPair<QString, QString>> &k) {
  QStringList l;
  for (const auto &[kategori, oran] : k) l << kategori + QLatin1Char('=') + oran;
  return l.join(QStringLiteral(", "));
}

EBelgeAyrinti::EBelgeAyrinti(QString kod, EBelgeAyari ayar, std::function<void(EBelgeAyari)> degistir,
                             QWidget *ust)
    : BaglantiFormu(ust), kod_(std::move(kod)), a_(std::move(ayar)), degistir_(std::move(degistir)) {
  setObjectName(QStringLiteral("eBelgeAyrinti"));
  // A connection not set up yet starts on the trial integrator, whatever the record names.
  saglayici_ = a_.durum == "kurulmadi" ? QStringLiteral("deneme") : a_.saglayici;
  ortam_ = a_.ortam.value_or(QStringLiteral("test"));
  // This field and the category field take their text from the settings only here. Later settings
  // arrive through ayarAyarla, which leaves both texts alone.
  kdv_ = new QLineEdit(a_.varsayilanKdv, this);
  kdv_->setObjectName(QStringLiteral("kdv"));
  kdv_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  kdv_->hide();
  kategori_ = new QLineEdit(kategoriMetni(a_.kategoriKdv), this);
  kategori_->setObjectName(QStringLiteral("kategori"));
  kategori_->hide();
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 8);
  // The body must exist before the first _ciz, which empties and refills it.
  govde_ = new QWidget(this);
  y->addWidget(govde_);
  _ciz();
}

// Replaces the settings only. The chosen integrator, the environment and the text in the fields
// stay as the user left them, so a reread after a test does not undo typing.
void EBelgeAyrinti::ayarAyarla(EBelgeAyari ayar) {
  a_ = std::move(ayar);
  _ciz();
}

// An unknown name falls back to the first integrator listed, and an empty list gives an empty
// record, so the drawing code needs no check of its own.
EBelgeSaglayicisi EBelgeAyrinti::secilenSaglayici() const {
  for (const EBelgeSaglayicisi &s : a_.saglayicilar)
    if (s.ad == saglayici_) return s;
  if (!a_.saglayicilar.isEmpty()) return a_.saglayicilar.front();
  return {};
}

// True only when the integrator chosen in the form is the one already saved. The test button and
// the hint about stored secrets depend on it, since both concern the saved connection.
bool EBelgeAyrinti::ayniSaglayici() const { return saglayici_ == a_.saglayici && a_.durum != "kurulmadi"; }

void EBelgeAyrinti::saticiAc(bool acik) {
  saticiAcik_ = acik;
  _ciz();
}

void EBelgeAyrinti::saglayiciSec(const QString &ad) {
  saglayici_ = ad;
  _ciz();
}

void EBelgeAyrinti::ortamSec(const QString &ortam) {
  ortam_ = ortam;
  _ciz();
}

// Gives the one field kept for a name, creating it on first use. Text typed for one integrator is
// therefore still there after switching away and back, and integrators that share a field name
// share the field.
QLineEdit *EBelgeAyrinti::alanKur(const FormAlani &tanim) {
  const QString &ad = tanim.ad;
  const bool gizli = tanim.gizli;
  if (auto *e = alanlar_.value(ad)) return e;
  auto *e = new QLineEdit(this);
  e->setObjectName(QStringLiteral("alan:") + ad);
  e->hide();
  // A secret is never prefilled, even if the settings carry a value for it; its presence is shown
  // only through the placeholder.
  if (const auto v = a_.degerler.constFind(ad); !gizli && v != a_.degerler.cend()) e->setText(*v);
  if (gizli) e->setEchoMode(QLineEdit::Password);
  alanlar_.insert(ad, e);
  // Remembered by name, because kaydet clears the secrets even when the current settings no longer
  // describe them.
  gizliler_.insert(ad, gizli);
  return e;
}

// Rebuilds the whole body from the members, so every change of state sets its member first and
// then calls this. The order matters: note the focus, rescue the fields, empty the body, build it
// again.
void EBelgeAyrinti::_ciz() {
  // The fields live through the redraw, and so does the focus in one of
  // them: the person typing goes on in the same field.
  QWidget *odakli = nullptr;
  for (QLineEdit *e : std::as_const(alanlar_))
    if (!odakli) odakli = bilesenler::odagiAl({e});
  if (!odakli) odakli = bilesenler::odagiAl({kdv_, kategori_});
  // Runs when the function ends, after the fields have their new parents. A field that is not
  // shown any more, such as the VAT rate after its section is folded, does not get the focus back.
  const auto odagiVer = qScopeGuard([odakli] {
    if (odakli && odakli->isVisibleTo(odakli->window())) odakli->setFocus();
  });
  // The fields sit inside the old body. They move back to the form before the body is emptied, or
  // they would be destroyed along with it and leave dangling pointers in alanlar_.
  for (QLineEdit *e : std::as_const(alanlar_)) {
    e->hide();
    e->setParent(this);
  }
  kdv_->hide();
  kdv_->setParent(this);
  kategori_->hide();
  kategori_->setParent(this);
  temizle(govde_);
  auto *y = new QVBoxLayout(govde_);
  y->setContentsMargins(0, 0, 0, 0);
  const QString &durum = a_.durum;
  y->addWidget(_etiket(
      QStringLiteral(
          "Satıştan sonra \"Fatura kes\" e-Arşiv (bireysel) ya da e-Fatura (e-Fatura mükellefi firma) keser. "
          "1 Ocak 2027'den itibaren bütün faturalar elektronik."),
      govde_, ogeler::Rol::orta));
  y->addWidget(_etiket(
      QStringLiteral(
          "Entegratör hesabınız yoksa \"Deneme\"yi seçip akışı deneyebilirsiniz; gerçek fatura kesilmez. "
          "Hesap açılınca entegratörü seçip bilgileri girin."),
      govde_, ogeler::Rol::basariKutusu, "border-radius:6px;padding:6px;"));
  auto *kutu = new QFrame(govde_);
  ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("QFrame{border-radius:8px;}"));
  auto *ky = new QVBoxLayout(kutu);
  auto *ust = new QHBoxLayout;
  ust->addWidget(_etiket(QStringLiteral("Entegratör"), kutu));
  auto *secim = new QComboBox(kutu);
  secim->setObjectName(QStringLiteral("saglayici"));
  // Stays -1 when the chosen name is not in the list, which leaves the box without a selection.
  int secili = -1;
  for (const EBelgeSaglayicisi &s : a_.saglayicilar) {
    secim->addItem(s.etiket, s.ad);
    if (s.ad == saglayici_) secili = secim->count() - 1;
  }
  secim->setCurrentIndex(secili);
  // activated fires only on a user's choice, so setting the index in code does not start another
  // redraw.
  connect(secim, &QComboBox::activated, this,
          [this, secim](int i) { saglayiciSec(secim->itemData(i).toString()); });
  ust->addWidget(secim);
  ust->addWidget(_etiket(QStringLiteral("Ortam"), kutu));
  for (const auto &[ortam, etiket] : {std::pair{"test", "Test"}, std::pair{"canli", "Canlı"}}) {
    auto *b = new QPushButton(QString::fromUtf8(etiket), kutu);
    b->setObjectName(QStringLiteral("ortam:") + QLatin1String(ortam));
    const bool secik = ortam_ == QLatin1String(ortam);
    const ogeler::Rol dolu =
        QLatin1String(ortam) == QLatin1String("canli") ? ogeler::Rol::tehlikeSecim : ogeler::Rol::markaSecim;
    ogeler::rol(b, secik ? dolu : ogeler::Rol::yuzeySecim, QStringLiteral("padding:4px 10px;"));
    const QString o = QLatin1String(ortam);
    connect(b, &QPushButton::clicked, this, [this, o] { ortamSec(o); });
    ust->addWidget(b);
  }
  ust->addStretch();
  ky->addLayout(ust);
  const EBelgeSaglayicisi s = secilenSaglayici();
  ky->addWidget(_etiket(s.aciklama, kutu, ogeler::Rol::ikincil));
  // Adds the label and the kept field for one definition. The placeholder is set on each draw
  // because whether a stored secret applies changes with the chosen integrator.
  auto girdi = [&](const FormAlani &t, const QString &ipucu) {
    ky->addWidget(_etiket(t.etiket, kutu));
    QLineEdit *e = alanKur(t);
    e->setPlaceholderText(t.gizli && ayniSaglayici() && a_.kayitliSirlar.contains(t.ad)
                              ? QStringLiteral("kayıtlı — değiştirmek için yeniden yapıştırın")
                              : ipucu);
    e->setParent(kutu);
    ky->addWidget(e);
    e->show();
  };
  for (const FormAlani &t : s.alanlar) girdi(t, {});
  auto *bag = new QPushButton((saticiAcik_ ? QStringLiteral("▾") : QStringLiteral("▸")) +
                                  QStringLiteral(" Fatura bilgileriniz ve KDV oranları"),
                              kutu);
  bag->setObjectName(QStringLiteral("satici"));
  bag->setFlat(true);
  connect(bag, &QPushButton::clicked, this, [this] { saticiAc(!saticiAcik_); });
  ky->addWidget(bag);
  // While the section is folded its fields stay hidden children of the form. Seller fields are
  // created on the first unfolding, so before that they are not in alanlar_ and kaydet does not
  // send them.
  if (saticiAcik_) {
    for (const FormAlani &t : a_.saticiAlanlari) {
      QString ipucu;
      // The company's own title and tax number appear only as placeholders; they are not sent as
      // field values.
      if (t.ad == "saticiUnvan") ipucu = a_.firmaUnvan;
      if (t.ad == "saticiVkn") ipucu = a_.firmaVkn;
      girdi(t, ipucu);
    }
    ky->addWidget(_etiket(QStringLiteral("Varsayılan KDV oranı % (fiyatlar KDV dahil)"), kutu));
    kdv_->setParent(kutu);
    kdv_->setMaximumWidth(96);
    ky->addWidget(kdv_);
    kdv_->show();
    ky->addWidget(_etiket(QStringLiteral("Kategoriye göre oran (ör. Yemek=10, İçecek=20, Ekmek=1)"), kutu));
    kategori_->setParent(kutu);
    ky->addWidget(kategori_);
    kategori_->show();
  }
  FormDugmeleri d;
  d.mesgul = mesgul_;
  d.kurulu = durum != QLatin1String("kurulmadi");
  // The test is given only the business code and none of the typed values, so it waits until the
  // chosen integrator has been saved.
  d.deneAcik = ayniSaglayici();
  if (!ayniSaglayici()) d.deneIpucu = QStringLiteral("Önce kaydedin");
  d.kaydet = [this] { kaydet(); };
  d.dene = [this] { dene(); };
  d.kaldir = [this] { kaldir(); };
  ky->addLayout(_formDugmeleri(d, kutu));
  y->addWidget(kutu);
  if (a_.sonHata)
    y->addWidget(_etiket(QStringLiteral("Son hata: ") + *a_.sonHata, govde_, ogeler::Rol::hata));
  if (a_.sonDeneme) {
    QString m = QStringLiteral("Son deneme: ") + _tarihSaatMs(*a_.sonDeneme);
    // The environment is named only for a working connection, and it is the saved one, not the one
    // chosen in the form.
    if (durum == "bagli")
      m += QStringLiteral(" · ") +
           (a_.ortam == QStringLiteral("canli") ? QStringLiteral("canlı") : QStringLiteral("test")) +
           QStringLiteral(" ortamı");
    auto *l = _etiket(m, govde_, ogeler::Rol::ikincil);
    l->setObjectName(QStringLiteral("sonDeneme"));
    y->addWidget(l);
  }
  sonuclar(y, govde_, basari_, hata_);
}

// Checks the category rates, sends the form and hands the answered settings to the row. A failure
// keeps the typed text, secrets included, so the user can correct it and try again.
QCoro::Task<> EBelgeAyrinti::kaydet() {
  QPointer<EBelgeAyrinti> ben(this);
  basari_.clear();
  hata_.clear();
  const KategoriSonucu kategori = kategoriCoz(kategori_->text());
  if (!kategori.hata.isEmpty()) {
    // Nothing is sent: a rate the person did not mean must not be saved.
    hata_ = kategori.hata;
    _ciz();
    co_return;
  }
  mesgul_ = true;
  _ciz();
  // Sends every field created so far, also those of integrators chosen earlier and those now
  // folded away. A secret left blank goes as an empty text.
  Json degerler = Json::object();
  for (auto it = alanlar_.cbegin(); it != alanlar_.cend(); ++it)
    degerler[json::ss(it.key())] = json::ss(it.value()->text());
  QString kdv = kdv_->text().trimmed();
  // A decimal comma is accepted here because the field holds a single rate: "10,5" becomes 10.5.
  // An empty field is sent as null.
  kdv.replace(QLatin1Char(','), QLatin1Char('.'));
  const auto kdvSayi = kdv.isEmpty() ? std::nullopt : _sayiOku(kdv);
  // A local copy, because the callback redraws the row and may end this form; the function being
  // run must not be destroyed along with it.
  auto degistir = degistir_;
  try {
    auto c = co_await baglanti_ayarlari::eBelgeKaydet(kod_, saglayici_, ortam_, std::move(degerler),
                                                      kdvSayi ? *kdvSayi : Json(nullptr), kategori.oranlar);
    if (!ben) co_return;
    // The row answers by calling ayarAyarla on this form, which redraws it while still busy. The
    // form may also be gone afterwards, hence the second check. Without an answer the old settings
    // stay and the save still counts as done.
    if (c) degistir(std::move(*c));
    if (!ben) co_return;
    // Every secret typed in this detail goes, also those of an integrator
    // chosen earlier and those the new settings no longer describe.
    for (auto it = gizliler_.cbegin(); it != gizliler_.cend(); ++it)
      if (it.value())
        if (auto *e = alanlar_.value(it.key())) e->clear();
    basari_ = QStringLiteral("Kaydedildi. Şimdi 'Bağlantıyı dene'ye basın.");
  } catch (const std::exception &h) {
    if (!ben) co_return;
    hata_ = _eBelgeHata(h);
  }
  // Reached after success and failure alike, so the buttons come back either way.
  mesgul_ = false;
  _ciz();
}

QCoro::Task<> EBelgeAyrinti::dene() {
  // Not a coroutine itself: the calls are handed over as they are made (GCC
  // 12 destroys the captures of a lambda twice inside a co_await).
  const QString kod = kod_;
  auto degistir = degistir_;
  // The first closure makes the test, the second rereads the settings and passes them to the row.
  // Both hold copies instead of this form, which the reread may close.
  return _denemeAkisi(
      [kod] {
        return _baglantiyiDene(baglanti_ayarlari::eBelgeDene(kod), false,
                               QStringLiteral(". Bekleyen taslaklar sırayla kesilir."));
      },
      [kod, degistir] { return _ayariYenile(kod, degistir); });
}

QCoro::Task<> EBelgeAyrinti::kaldir() {
  QPointer<EBelgeAyrinti> ben(this);
  const bool evet = co_await bilesenler::onayIste(
      this,
      QStringLiteral("e-Fatura bağlantısı ve kayıtlı anahtarları silinsin mi? Kesilmiş belgeler kalır."),
      QStringLiteral("Sil"), true);
  // The form can disappear while the question is open, so the pointer is checked before anything
  // else.
  if (!ben || !evet) co_return;
  auto degistir = degistir_;
  try {
    auto c = co_await baglanti_ayarlari::eBelgeKaldir(kod_);
    if (!ben) co_return;
    if (c) {
      // Nothing of this form is touched after the callback. The redraw comes from the row, which
      // passes the new settings back through ayarAyarla.
      degistir(std::move(*c));
    } else {
      // The removal went through; the row cannot show its new state.
      hata_ = QStringLiteral("Bağlantı kaldırıldı, ama yeni durumu okunamadı. Sayfayı yenileyin.");
      _ciz();
    }
  } catch (const std::exception &h) {
    if (!ben) co_return;
    hata_ = _eBelgeHata(h);
    _ciz();
  }
}

}  // namespace isletme_ekleri::detail

// ---------------------------------------------------------------- row

EBelgeBaglantisi::EBelgeBaglantisi(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("EBelgeBaglantisi"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  // Without settings this draws no row; the row appears once _yukle has its answer.
  _ciz();
  _yukle();
}

QCoro::Task<> EBelgeBaglantisi::_yukle() {
  QPointer<EBelgeBaglantisi> ben(this);
  std::optional<EBelgeAyari> a;
  try {
    a = co_await baglanti_ayarlari::eBelgeAyariOku(kod_);
  } catch (...) {
    // The row keeps the settings it shows; no answer is no map.
    co_return;
  }
  // The pointer is tested before any member is used, as the row may have been destroyed during the
  // read.
  if (!ben || !a) co_return;
  ayar_ = std::move(*a);
  _ciz();
}

void EBelgeBaglantisi::ac(bool acik) {
  acik_ = acik;
  // Closing discards the detail with its typed text and result messages; the next opening builds a
  // new one from ayar_.
  if (!acik_) delete ayrinti_;
  _ciz();
}

// Replaces the title row but keeps an open detail, so that typing survives a change of settings.
// It ends with yenilendi on both paths, also when there is nothing to show.
void EBelgeBaglantisi::_ciz() {
  if (satir_) {
    // The row may be the one being tapped now.
    bilesenler::cikarSonraSil(satir_);
    satir_ = nullptr;
  }
  auto *y = static_cast<QVBoxLayout *>(layout());
  if (!ayar_) {
    Q_EMIT yenilendi();
    return;
  }
  const auto bekleyen = ayar_->bekleyen;
  QString ek;
  // Three waiting documents add "  (3 belge bekliyor)" to the title; none or an unknown number
  // adds nothing.
  if (bekleyen && *bekleyen > 0)
    ek = QStringLiteral("  (") + QString::number(*bekleyen) + QStringLiteral(" belge bekliyor)");
  // The closures below are stored in other widgets, so they hold a guarded pointer and do nothing
  // once the row is gone.
  QPointer<EBelgeBaglantisi> ben(this);
  satir_ = _acilirSatir(
      acik_, QStringLiteral("e-Fatura / e-Arşiv"), ayar_->durum,
      [ben] {
        if (ben) ben->ac(!ben->acik_);
      },
      this, ek);
  satir_->setObjectName(QStringLiteral("satir:e_belge"));
  // Index 0 keeps the new title row above a detail that is already in the layout.
  y->insertWidget(0, satir_);
  if (acik_) {
    if (!ayrinti_) {
      ayrinti_ = new detail::EBelgeAyrinti(
          kod_, *ayar_,
          [ben](EBelgeAyari a) {
            if (!ben) return;
            ben->ayar_ = std::move(a);
            ben->_ciz();
          },
          this);
      y->addWidget(ayrinti_);
    } else {
      // This does not loop: ayarAyarla only redraws the detail and never calls back into the row.
      ayrinti_->ayarAyarla(*ayar_);
    }
  }
  Q_EMIT yenilendi();
}
