/*
 * Builds three widgets over a business's money: expenses, firms and a VAT estimate. Gider and
 * Firmalar keep a copy of the summary they are handed and redraw their lists from it; a write is
 * packed into an Islem, awaited through the given routine, and newer figures arrive through
 * ozetAyarla. Vergi reads its own estimate and reads it again after a saved rate. Whatever must
 * outlive a redraw, such as an open row or typed payment text, sits in members, because drawing
 * discards the list's widgets. After a wait the coroutines test a QPointer before touching their
 * tab, which may be destroyed meanwhile.
 */
#include "muhasebe/muhasebe_sekmeleri.h"

#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "muhasebe/muhasebe_arka.h"
#include "muhasebe/muhasebe_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace muhasebe {

namespace {

// Runs a write of the backend file through the page's action routine.
QCoro::Task<bool> yapIslem(Yap yap, muhasebe_arka::Islem islem) {
  // Both parameters are taken by value, so the routine and the call live in this coroutine's frame
  // and stay valid even if the tab that started the write is destroyed before the answer comes.
  co_return co_await yap(std::move(islem.cagri), std::move(islem.arguman));
}

QLabel *skYazi(const QString &m, ogeler::Rol r, const QString &olcu, QWidget *ust) {
  return ogeler::duzYazi(m, ust, r, olcu);
}

// A field with the hint `ipucu` and the object name `ad`; put in `duzen`
// when one is given.
QLineEdit *skAlan(const QString &ipucu, int genislik, int enCok, const QString &ad, QWidget *ust,
                  QLayout *duzen = nullptr) {
  auto *a = new QLineEdit(ust);
  a->setObjectName(ad);
  d(a, ipucu);
  // A width or length limit of 0 means "not set": the field then keeps its flexible width, or Qt's
  // own length limit.
  if (genislik > 0) a->setFixedWidth(genislik);
  if (enCok > 0) a->setMaxLength(enCok);
  if (duzen) duzen->addWidget(a);
  return a;
}

// The add button that ends a form's flow `duzen` (object name "ekle").
QPushButton *skEkle(const QString &metin, QWidget *ust, QLayout *duzen, std::function<void()> dokun) {
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(QStringLiteral("ekle"));
  ogeler::rol(b, ogeler::Rol::birincil);
  // The button is also the context of the connection, so the handler is dropped together with the
  // button.
  QObject::connect(b, &QPushButton::clicked, b, std::move(dokun));
  duzen->addWidget(b);
  return b;
}

// The box of a tab's record list, put in the column `y`; its own column.
QVBoxLayout *skListeKutusu(QWidget *ust, QVBoxLayout *y) {
  QVBoxLayout *ly = nullptr;
  // kutuKolonu hands back the box and writes the box's inner column to `ly`; the box goes into
  // `y`, while callers add their rows to the inner column.
  y->addWidget(kutuKolonu(ust, &ly, 6));
  return ly;
}

// The trimmed text; none when empty.
std::optional<QString> metinYaDaBos(const QString &metin) {
  // Text of spaces only counts as empty, so an optional field left blank is passed on as none and
  // not as an empty string; "  A12 " becomes "A12".
  const QString t = metin.trimmed();
  if (t.isEmpty()) return std::nullopt;
  return t;
}

}  // namespace

std::optional<double> yazilanTutar(const QString &metin) {
  // None stands for "no amount", which is different from a typed zero: callers test whether a
  // value is present, not whether it is above 0.
  const QString t = metin.trimmed();
  if (t.isEmpty()) return std::nullopt;
  return para::virgulluOku(t);
}

const QStringList &giderTurleri() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid. The list only feeds the completer of the expense form; a type that is not in it can
  // still be typed and is written as typed.
  static const QStringList l = {QStringLiteral("Kira"),
                                QStringLiteral("Elektrik"),
                                QStringLiteral("Su"),
                                QStringLiteral("Doğalgaz"),
                                QStringLiteral("İnternet / telefon"),
                                QStringLiteral("Malzeme"),
                                QStringLiteral("Stok alımı"),
                                QStringLiteral("Yakıt"),
                                QStringLiteral("Bakım / onarım"),
                                QStringLiteral("Vergi / SGK"),
                                QStringLiteral("Reklam"),
                                QStringLiteral("Diğer")};
  return l;
}

QString fisDurumu(const muhasebe_arka::FisCevabi &c) {
  // The order of the tests is the priority: an invalid answer hides everything else, an error text
  // comes before a ready suggestion, and the answer's own text shows only when there is neither.
  // The last line covers an answer that carries none of these.
  if (c.gecersiz) return QStringLiteral("Asistana ulaşılamadı; gideri elle girin.");
  if (c.hata) return *c.hata;
  if (c.oneriVar) return QStringLiteral("Okundu; onay ekranından kontrol edip onaylayın.");
  if (c.metin) return *c.metin;
  return QStringLiteral("Fiş okunamadı; gideri elle girin.");
}

QString odemeOnerisi(double borc) {
  // Written as "not above zero" so that a settled or overpaid firm, and also a NaN, gives an empty
  // suggestion.
  if (!(borc > 0)) return QString();
  QString m = deger::gercekMetni(para::yuvarla(borc, 2));
  // The text is put in the comma form that yazilanTutar reads back when the payment is saved. A
  // text without a dot gets one decimal first: "150" becomes "150.0" and then "150,0", while
  // "1234.5" becomes "1234,5".
  if (!m.contains(QLatin1Char('.'))) m += QStringLiteral(".0");
  return m.replace(QLatin1Char('.'), QLatin1Char(','));
}

// ================================================================ expenses

Gider::Gider(muhasebe_arka::MuhasebeOzeti ozet, Yap yap, QString kod, QWidget *ust)
    : QWidget(ust), ozet_(std::move(ozet)), yap_(std::move(yap)), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("Gider"));
  // The date starts as today on the page's clock; it is kept as a day key, and the button only
  // shows a readable form of it.
  tarih_ = gun(simdi().date());
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(12);

  auto *fisSatiri = new QWidget(this);
  auto *fh = new QHBoxLayout(fisSatiri);
  fh->setContentsMargins(0, 0, 0, 0);
  fis_ = new QPushButton(QStringLiteral("Fişten ekle"), fisSatiri);
  fis_->setObjectName(QStringLiteral("fisten"));
  ogeler::rol(fis_, ogeler::Rol::cizgili);
  // A click handler cannot wait, so the coroutine is handed to `arkada` with the tab as its owner;
  // the other buttons that start coroutines here do the same.
  connect(fis_, &QPushButton::clicked, this, [this] { bilesenler::arkada(fisten(), this); });
  fh->addWidget(fis_);
  durumEtiketi_ = skYazi(QString(), ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), fisSatiri);
  fh->addWidget(durumEtiketi_, 1);
  y->addWidget(fisSatiri);

  QVBoxLayout *fy = nullptr;
  auto *form = kutuKolonu(this, &fy, 6);
  auto *akisW = new QWidget(form);
  auto *akis = new ogeler::AkisDuzeni(akisW, 8);
  kategoriAlani_ = skAlan(QStringLiteral("Gider türü"), 170, 0, QStringLiteral("kategori"), akisW);
  // The text is set before textChanged is connected, so filling the field does not write back to
  // kategori_. From then on the member follows each change, and ekle() reads the member, not the
  // field.
  kategoriAlani_->setText(kategori_);
  auto *tamamla = new QCompleter(giderTurleri(), kategoriAlani_);
  tamamla->setCaseSensitivity(Qt::CaseInsensitive);
  // Matches inside the words too, whatever the letter case: typing "alım" offers "Stok alımı",
  // which a match on the beginning would miss.
  tamamla->setFilterMode(Qt::MatchContains);
  kategoriAlani_->setCompleter(tamamla);
  connect(kategoriAlani_, &QLineEdit::textChanged, this, [this](const QString &m) { kategori_ = m; });
  akis->addWidget(kategoriAlani_);
  tutar_ = skAlan(QStringLiteral("Tutar (TL)"), 110, 0, QStringLiteral("tutar"), akisW, akis);
  tarihDugmesi_ = stok_ortak::kucukDugme(
      trTarih(tarih_),
      [this] {
        // The lambda captures nothing and gets the tab and the start date as parameters.
        // Parameters are kept in the coroutine's frame, while captures would die with the
        // temporary lambda as soon as the coroutine first suspends.
        bilesenler::arkada(
            [](QPointer<Gider> ben, QDate bas) -> QCoro::Task<> {
              // The last day on offer is worked out at each click, so a page left open overnight
              // moves on with its clock. The range runs from 1 January 2024 to 365 days ahead.
              const QDate enCok = simdi().date().addDays(365);
              const auto s = co_await stok_ortak::tarihSecici(ben, bas, QDate(2024, 1, 1), enCok);
              // The tab may be gone once the picker closes, so it is tested first; a picker closed
              // without a date leaves the old one in place.
              if (!ben || !s) co_return;
              ben->tarih_ = gun(*s);
              ben->tarihDugmesi_->setText(trTarih(ben->tarih_));
            }(this, muhasebe::tarih(tarih_).date()),
            this);
      },
      false, std::nullopt, akisW);
  tarihDugmesi_->setObjectName(QStringLiteral("tarih"));
  akis->addWidget(tarihDugmesi_);
  firmaSecimi_ = new QComboBox(akisW);
  firmaSecimi_->setObjectName(QStringLiteral("firma"));
  firmaSecimi_->setToolTip(QStringLiteral("Firmaya bağlarsanız borcuna yazılır"));
  // The first entry carries an invalid QVariant, which the handler below turns into "no firm".
  // Firms without an id are left out of the list, because the id is what an expense is linked by.
  firmaSecimi_->addItem(QStringLiteral("Firma (isteğe bağlı)"), QVariant());
  for (const muhasebe_arka::OzetCarisi &c : ozet_.cariler)
    if (c.id) firmaSecimi_->addItem(c.adYazisi, QVariant::fromValue(*c.id));
  // Connected after the entries are in: adding the first one moves the index from -1 to 0 and
  // would otherwise already call the handler.
  connect(firmaSecimi_, &QComboBox::currentIndexChanged, this, [this](int i) {
    const QVariant v = firmaSecimi_->itemData(i);
    firma_ = v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
  });
  akis->addWidget(firmaSecimi_);
  belge_ = skAlan(QStringLiteral("Fatura / fiş no"), 130, 40, QStringLiteral("belge"), akisW, akis);
  kdv_ = skAlan(QStringLiteral("KDV (TL)"), 90, 0, QStringLiteral("kdv"), akisW, akis);
  not_ = skAlan(QStringLiteral("Not (isteğe bağlı)"), 200, 200, QStringLiteral("not"), akisW, akis);
  ekle_ = skEkle(QStringLiteral("Gider ekle"), akisW, akis, [this] { bilesenler::arkada(ekle(), this); });
  fy->addWidget(akisW);
  y->addWidget(form);

  liste_ = skListeKutusu(this, y);
  listeyiCiz();
  // The hint goes to the label alone and not into durum_, which fisten() sets when it starts and
  // finishes a reading.
  durumEtiketi_->setText(
      QStringLiteral("Fiş ya da fatura fotoğrafını seçin; asistan tutarı, KDV'yi, tarihi ve satıcıyı "
                     "okuyup onayınıza sunar."));
}

void Gider::ozetAyarla(const muhasebe_arka::MuhasebeOzeti &ozet) {
  // Only the list is drawn again; the form above it is not rebuilt, so a half-typed expense
  // survives a newer summary.
  ozet_ = ozet;
  listeyiCiz();
}

// Finds a field by the object name given to skAlan, such as "tutar" or "kdv"; null when no field
// has that name.
QLineEdit *Gider::alan(const QString &ad) const { return findChild<QLineEdit *>(ad); }

void Gider::listeyiCiz() {
  bilesenler::duzeniBosalt(liste_);
  QWidget *k = liste_->parentWidget();
  // These stretches must stay equal to the ones in the header below, column by column, or the
  // cells no longer stand under their titles. The 0 leaves the delete button at its own width.
  const QList<int> esnek = {1, 2, 3, 1, 0};
  liste_->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Tarih"), 1, Qt::AlignLeft},
                                           {QStringLiteral("Tür"), 2, Qt::AlignLeft},
                                           {QStringLiteral("Not"), 3, Qt::AlignLeft},
                                           {QStringLiteral("Tutar"), 1, Qt::AlignRight},
                                           {QString(), 0, Qt::AlignLeft}},
                                          k));
  const QList<muhasebe_arka::OzetGideri> &giderler = ozet_.giderler;
  if (giderler.isEmpty()) {
    liste_->addWidget(
        skYazi(QStringLiteral("Bu dönemde gider yok. Stok bölümünde alım girerken tutar yazarsanız buraya "
                              "kendiliğinden gelir."),
               ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), k));
    return;
  }
  for (const muhasebe_arka::OzetGideri &g : giderler) {
    // A dash stands in for a missing type; a linked firm goes on a second line of the same cell.
    QString tur = g.kategoriMetni.value_or(QStringLiteral("—"));
    if (g.cariMetni) tur += QLatin1Char('\n') + *g.cariMetni;
    // Only the parts that exist are collected, so the separator never hangs loose: a document
    // number and a note alone give "No A12 · note", and an expense with none of the three gives an
    // empty cell.
    QStringList notlar;
    if (g.belgeNoMetni) notlar << QStringLiteral("No ") + *g.belgeNoMetni;
    if (g.kdv) notlar << QStringLiteral("KDV ") + para::metin(nd(*g.kdv));
    if (g.notuMetni) notlar << *g.notuMetni;
    auto *sil = new QPushButton(QStringLiteral("sil"));
    sil->setObjectName(QStringLiteral("sil"));
    ogeler::rol(sil, ogeler::Rol::tehlikeCizgi, QStringLiteral("font-size:12px;padding:2px 8px;"));
    // The id is copied into the handler because `g` belongs to ozet_, which a newer summary
    // replaces. `this->` is needed since the local button `sil` hides the method of the same name.
    connect(sil, &QPushButton::clicked, this, [this, id = g.id] { bilesenler::arkada(this->sil(id), this); });
    auto *s = muhasebe::tabloSatiri({hucreYazisi(trTarih(g.tarihMetni)), hucreYazisi(tur),
                                     hucreYazisi(notlar.join(QStringLiteral(" · ")), ogeler::Rol::ikincil,
                                                 QStringLiteral("font-size:12px;")),
                                     hucreYazisi(para::metin(nd(g.tutar)), ogeler::Rol::metin,
                                                 QStringLiteral("font-weight:bold;"), Qt::AlignRight),
                                     sil},
                                    esnek, k);
    s->setObjectName(QStringLiteral("giderSatiri"));
    liste_->addWidget(s);
  }
}

QStringList Gider::satirMetinleri() const {
  QStringList l;
  // Hidden rows are passed over, so a discarded row that is still a child of the tab is not
  // reported as part of the list.
  for (const QWidget *s : findChildren<QWidget *>(QStringLiteral("giderSatiri")))
    if (!s->isHidden()) l << etiketMetinleri(s).join(QStringLiteral(" | "));
  return l;
}

QPushButton *Gider::silDugmesi(int satir) const {
  int i = 0;
  for (const QWidget *s : findChildren<QWidget *>(QStringLiteral("giderSatiri")))
    if (!s->isHidden() && i++ == satir) return s->findChild<QPushButton *>(QStringLiteral("sil"));
  return nullptr;
}

QCoro::Task<> Gider::ekle() {
  // An empty or unreadable amount ends the call before anything is sent, and the form keeps its
  // text.
  const auto tutar = yazilanTutar(tutar_->text());
  if (!tutar) co_return;
  QPointer<Gider> ben(this);
  // The whole write is put together before the wait, so what the user types while it runs cannot
  // change it.
  muhasebe_arka::Islem islem =
      muhasebe_arka::giderEkle(kategori_, *tutar, tarih_, metinYaDaBos(not_->text()), firma_,
                               metinYaDaBos(belge_->text()), yazilanTutar(kdv_->text()));
  // Off while the write runs, so a second click cannot enter the same expense twice.
  ekle_->setEnabled(false);
  const bool tamam = co_await yapIslem(yap_, std::move(islem));
  if (!ben) co_return;
  ekle_->setEnabled(true);
  // The fields are emptied only after a success; a failed write leaves them ready for another try.
  // Type, date and firm stay as they are in both cases, which suits a series of similar expenses.
  if (tamam)
    for (QLineEdit *e : {tutar_, not_, belge_, kdv_}) e->clear();
}

QCoro::Task<> Gider::sil(Json id) {
  // `id` is the coroutine's own copy, so it outlives a redraw of the list while the question is
  // open. yap_ is read only after the tab is known to be alive.
  QPointer<Gider> ben(this);
  const bool evet =
      co_await bilesenler::onayIste(this, QStringLiteral("Gider silinsin mi?"), QStringLiteral("Sil"), true);
  if (!ben || !evet) co_return;
  muhasebe_arka::Islem islem = muhasebe_arka::giderSil(std::move(id));
  (void)co_await yapIslem(yap_, std::move(islem));
}

QCoro::Task<> Gider::fisten(std::optional<QStringList> dosyalar) {
  QPointer<Gider> ben(this);
  QStringList secilen;
  // A given list of files skips the dialog; the rest of the path is the same.
  if (dosyalar) {
    secilen = *dosyalar;
  } else {
    // The filter names each extension in small and capital letters, so a "FIS.JPG" is also offered
    // where file names are matched by case.
    auto *d =
        new QFileDialog(window(), QString(), QString(),
                        QStringLiteral("Fiş / fatura (*.jpg *.jpeg *.png *.webp *.pdf *.JPG *.JPEG *.PNG "
                                       "*.WEBP *.PDF)"));
    d->setObjectName(QStringLiteral("fisSec"));
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setFileMode(QFileDialog::ExistingFiles);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    // The choice is kept in a list shared by the handler and this coroutine, so reading it after
    // the wait does not depend on the dialog still existing.
    auto l = std::make_shared<QStringList>();
    QObject::connect(d, &QFileDialog::filesSelected, d, [l](const QStringList &s) { *l = s; });
    const int sonuc = co_await bilesenler::diyalogBekle(d);
    // A cancelled dialog leaves before the busy state is set, so the button and the status line
    // stay as they were.
    if (!ben || sonuc != QDialog::Accepted) co_return;
    secilen = *l;
  }
  if (secilen.isEmpty()) co_return;
  // From here on the only early way out is a destroyed tab; otherwise the end of the method has to
  // be reached, as it clears mesgul_ and turns the button on again.
  mesgul_ = true;
  fis_->setEnabled(false);
  durum_ = QStringLiteral("Fiş okunuyor…");
  durumEtiketi_->setText(durum_);
  QList<QPair<muhasebe_arka::FisEki, QByteArray>> ekler;
  QString okunamayan;
  // Files after the fifth are left out: with seven chosen, indexes 0 to 4 are read. The first file
  // that cannot be opened stops the loop, and then nothing is sent at all, not even the files
  // already read.
  for (qsizetype i = 0; i < secilen.size() && i < 5; ++i) {
    QFile f(secilen[i]);
    if (!f.open(QIODevice::ReadOnly)) {
      okunamayan = QFileInfo(secilen[i]).fileName();
      break;
    }
    ekler << qMakePair(muhasebe_arka::fisEki(secilen[i]), f.readAll());
  }
  // The result is gathered in a local, since the tab may disappear while the answer is awaited;
  // the members are written only after the check below.
  QString durum;
  if (!okunamayan.isEmpty()) {
    durum = okunamayan + QStringLiteral(" okunamadı; gideri elle girin.");
  } else {
    try {
      durum = fisDurumu(co_await muhasebe_arka::fistenGider(kod_, std::move(ekler)));
    } catch (...) {
      // The status line tells the user; the expense can still be typed in.
      durum = QStringLiteral("Asistana ulaşılamadı; gideri elle girin.");
    }
  }
  if (!ben) co_return;
  durum_ = durum;
  durumEtiketi_->setText(durum_);
  mesgul_ = false;
  fis_->setEnabled(true);
}

// ================================================================ firms

Firmalar::Firmalar(muhasebe_arka::MuhasebeOzeti ozet, Yap yap, QWidget *ust)
    : QWidget(ust), ozet_(std::move(ozet)), yap_(std::move(yap)) {
  setObjectName(QStringLiteral("Firmalar"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(12);
  QVBoxLayout *fy = nullptr;
  auto *form = kutuKolonu(this, &fy, 6);
  auto *akisW = new QWidget(form);
  auto *akis = new ogeler::AkisDuzeni(akisW, 8);
  ad_ = skAlan(QStringLiteral("Firma adı (ör. Kasap, Muhasebeci, Temizlik firması)"), 340, 80,
               QStringLiteral("ad"), akisW, akis);
  tur_ = new QComboBox(akisW);
  tur_->setObjectName(QStringLiteral("tur"));
  // The second argument is the code that is stored and sent, the first only the label; ciz()
  // compares the firm's type with the same code "hizmet".
  tur_->addItem(QStringLiteral("Tedarikçi (mal alınan)"), QStringLiteral("tedarikci"));
  tur_->addItem(QStringLiteral("Hizmet alınan"), QStringLiteral("hizmet"));
  connect(tur_, &QComboBox::currentIndexChanged, this, [this](int i) {
    const QString t = tur_->itemData(i).toString();
    // With no entry selected the item data is empty, and the type falls back to supplier.
    yeniTur_ = t.isEmpty() ? QStringLiteral("tedarikci") : t;
  });
  akis->addWidget(tur_);
  vergi_ = skAlan(QStringLiteral("Vergi no"), 120, 20, QStringLiteral("vergiNo"), akisW, akis);
  telefon_ = skAlan(QStringLiteral("Telefon"), 130, 20, QStringLiteral("telefon"), akisW, akis);
  ekle_ = skEkle(QStringLiteral("Firma ekle"), akisW, akis, [this] { bilesenler::arkada(ekle(), this); });
  fy->addWidget(akisW);
  y->addWidget(form);
  liste_ = skListeKutusu(this, y);
  ciz();
}

void Firmalar::ozetAyarla(const muhasebe_arka::MuhasebeOzeti &ozet) {
  // Safe to call with a payment or a movement list open: ciz() rebuilds both from acikOdeme_,
  // acikHareket_ and the stored texts.
  ozet_ = ozet;
  ciz();
}

void Firmalar::odemeAc(const muhasebe_arka::OzetCarisi &firma) {
  acikOdeme_ = firma.id;
  // The texts are set before ciz(), which fills the new fields from them. A firm with 500 bought
  // and 350 paid gets 150, suggested as "150,0". `firma` is not used after ciz(), because it can
  // belong to the handler of a button that the redraw discards.
  odemeMetni_ = odemeOnerisi(nd(firma.borc) - nd(firma.odenen));
  odemeNotMetni_.clear();
  ciz();
  // The field exists only after the redraw, and the pointer is null if no row was opened for
  // payment.
  if (odemeTutar_) odemeTutar_->setFocus();
}

void Firmalar::odemeKapat() {
  // The typed texts may stay behind, since odemeAc() overwrites both before the fields are shown
  // again.
  acikOdeme_.reset();
  ciz();
}

void Firmalar::hareketAc(qint64 id) {
  // One optional holds the open list, so opening one firm closes another. With 7 open, a click on
  // 7 closes it and a click on 9 moves the list to firm 9.
  acikHareket_ = acikHareket_ == id ? std::nullopt : std::optional<qint64>(id);
  ciz();
}

QCoro::Task<> Firmalar::ekle() {
  const QString ad = ad_->text().trimmed();
  // A name is the only thing required; one made of spaces ends the call without a write.
  if (ad.isEmpty()) co_return;
  QPointer<Firmalar> ben(this);
  muhasebe_arka::Islem islem =
      muhasebe_arka::cariEkle(ad, yeniTur_, metinYaDaBos(vergi_->text()), metinYaDaBos(telefon_->text()));
  ekle_->setEnabled(false);
  (void)co_await yapIslem(yap_, std::move(islem));
  // Turned on again after a failure as well as a success, as long as the tab still exists.
  if (ben) ekle_->setEnabled(true);
}

QCoro::Task<> Firmalar::ode() {
  if (!acikOdeme_) co_return;
  // The amount comes from the stored text and not from the field, because each ciz() replaces the
  // field.
  const auto tutar = yazilanTutar(odemeMetni_);
  if (!tutar) co_return;
  QPointer<Firmalar> ben(this);
  muhasebe_arka::Islem islem = muhasebe_arka::cariOdemesi(*acikOdeme_, *tutar, metinYaDaBos(odemeNotMetni_));
  // A flag is used rather than disabling the button directly: the summary is read again before the
  // write answers, and the redraw that follows creates a new button, which must also start
  // disabled.
  yaziyor_ = true;
  ciz();
  (void)co_await yapIslem(yap_, std::move(islem));
  if (!ben) co_return;
  yaziyor_ = false;
  ciz();
}

QCoro::Task<> Firmalar::kaldir(muhasebe_arka::OzetCarisi firma) {
  // `firma` is taken by value, so its name and id hold even if ozet_ is replaced while the
  // question is open.
  QPointer<Firmalar> ben(this);
  const QString soru = firma.adYazisi + QStringLiteral(" listeden kaldırılsın mı? Geçmiş kayıtlar kalır.");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Kaldır"), true);
  if (!ben || !evet) co_return;
  muhasebe_arka::Islem islem = muhasebe_arka::cariKaldir(firma.id.value_or(0));
  (void)co_await yapIslem(yap_, std::move(islem));
}

QPushButton *Firmalar::satirDugmesi(qint64 id, const QString &ad) const {
  // Rows are named "firma_" plus the id, so firm 12 is "firma_12". Which buttons a row holds
  // depends on its state: "odemeYap" and "kaldir" normally, "kaydet" and "kapat" while its payment
  // is open; asking for one of the other state gives null.
  if (auto *s = findChild<QWidget *>(QStringLiteral("firma_") + QString::number(id)))
    return s->findChild<QPushButton *>(ad);
  return nullptr;
}

QLabel *Firmalar::borcEtiketi(qint64 id) const {
  if (auto *s = findChild<QWidget *>(QStringLiteral("firma_") + QString::number(id)))
    return s->findChild<QLabel *>(QStringLiteral("borc"));
  return nullptr;
}

QStringList Firmalar::hareketMetinleri() const {
  QStringList l;
  for (const QWidget *h : findChildren<QWidget *>(QStringLiteral("hareket")))
    if (!h->isHidden()) l << etiketMetinleri(h).join(QStringLiteral("  "));
  return l;
}

QString Firmalar::toplamBorc() const {
  // Empty when there is no total row, as with a list without firms.
  if (auto *l = findChild<QLabel *>(QStringLiteral("toplamBorc"))) return l->text();
  return QString();
}

void Firmalar::ciz() {
  bilesenler::duzeniBosalt(liste_);
  // The old fields go away with the list, so the pointers are cleared first; they are set again
  // only if a firm's payment fields are drawn below.
  odemeTutar_.clear();
  odemeNot_.clear();
  QWidget *k = liste_->parentWidget();
  const QList<muhasebe_arka::OzetCarisi> &cariler = ozet_.cariler;
  // Seven columns that must match the header. The total row at the end uses {7, 1, 0}: 7 is the
  // sum of the first five stretches (3+1+1+1+1), which puts the total under the debt column.
  const QList<int> esnek = {3, 1, 1, 1, 1, 1, 0};
  if (cariler.isEmpty()) {
    liste_->addWidget(
        skYazi(QStringLiteral("Henüz firma yok. Mal ya da hizmet aldığınız firmaları ekleyin; gider girerken "
                              "firmayı seçince borcu burada izlenir."),
               ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), k));
    return;
  }
  liste_->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Firma"), 3, Qt::AlignLeft},
                                           {QStringLiteral("Tür"), 1, Qt::AlignLeft},
                                           {QStringLiteral("Bu dönem"), 1, Qt::AlignRight},
                                           {QStringLiteral("Toplam alım"), 1, Qt::AlignRight},
                                           {QStringLiteral("Ödenen"), 1, Qt::AlignRight},
                                           {QStringLiteral("Borç"), 1, Qt::AlignRight},
                                           {QString(), 0, Qt::AlignLeft}},
                                          k));
  double toplam = 0;
  for (const muhasebe_arka::OzetCarisi &c : cariler) {
    const qint64 id = c.id.value_or(0);
    const double borc = nd(c.borc) - nd(c.odenen);
    // Debts are added with their sign, so an overpaid firm lowers the total: 500 bought and 350
    // paid gives 150, 100 bought and 160 paid gives -60, together 90.
    toplam += borc;
    auto *adKutu = new QWidget;
    auto *ay = new QVBoxLayout(adKutu);
    ay->setContentsMargins(0, 0, 0, 0);
    ay->setSpacing(0);
    auto *adD = new QPushButton(c.adYazisi, adKutu);
    adD->setObjectName(QStringLiteral("hareketler"));
    ogeler::rol(adD, ogeler::Rol::duz, QStringLiteral("font-weight:600;text-align:left;padding:0;"));
    connect(adD, &QPushButton::clicked, this, [this, id] { hareketAc(id); });
    ay->addWidget(adD);
    QStringList alt;
    if (c.vergiNoMetni) alt << QStringLiteral("VN ") + *c.vergiNoMetni;
    if (c.telefonMetni) alt << *c.telefonMetni;
    if (!alt.isEmpty())
      ay->addWidget(skYazi(alt.join(QStringLiteral(" · ")), ogeler::Rol::ikincil,
                           QStringLiteral("font-size:12px;"), adKutu));
    // Only a debt above zero gets the warning colour; settled and overpaid firms are drawn as
    // normal text.
    auto *borcL = hucreYazisi(para::metin(borc), borc > 0 ? ogeler::Rol::uyari : ogeler::Rol::metin,
                              QStringLiteral("font-weight:bold;"), Qt::AlignRight);
    borcL->setObjectName(QStringLiteral("borc"));
    auto *eylem = new QWidget;
    // The fixed width is the same with the payment fields open or closed, and the total row
    // repeats it, so the stretched columns keep their places.
    eylem->setFixedWidth(200);
    auto *eh = new QHBoxLayout(eylem);
    eh->setContentsMargins(0, 0, 0, 0);
    eh->setSpacing(4);
    // False for each row while no payment is open, since an empty optional equals no id.
    if (acikOdeme_ == id) {
      auto *t = skAlan(QStringLiteral("TL"), 70, 0, QStringLiteral("odemeTutari"), eylem);
      // Text first, connection second, so restoring it does not trigger the handler. Each
      // keystroke is then stored, which is what lets a redraw in the middle of typing bring the
      // text back.
      t->setText(odemeMetni_);
      connect(t, &QLineEdit::textChanged, this, [this](const QString &m) { odemeMetni_ = m; });
      auto *n = skAlan(QStringLiteral("Not"), 70, 0, QStringLiteral("odemeNotu"), eylem);
      n->setText(odemeNotMetni_);
      connect(n, &QLineEdit::textChanged, this, [this](const QString &m) { odemeNotMetni_ = m; });
      auto *kaydet = new QPushButton(QStringLiteral("✓"), eylem);
      kaydet->setObjectName(QStringLiteral("kaydet"));
      kaydet->setToolTip(QStringLiteral("Kaydet"));
      kaydet->setEnabled(!yaziyor_);
      ogeler::rol(kaydet, ogeler::Rol::duz);
      connect(kaydet, &QPushButton::clicked, this, [this] { bilesenler::arkada(ode(), this); });
      auto *kapat = new QPushButton(QStringLiteral("✕"), eylem);
      kapat->setObjectName(QStringLiteral("kapat"));
      ogeler::rol(kapat, ogeler::Rol::duz);
      connect(kapat, &QPushButton::clicked, this, [this] { odemeKapat(); });
      // The casts give the braced list a single element type; with line edits and buttons mixed
      // the compiler could not deduce one.
      for (QWidget *w : {static_cast<QWidget *>(t), static_cast<QWidget *>(n), static_cast<QWidget *>(kaydet),
                         static_cast<QWidget *>(kapat)})
        eh->addWidget(w);
      odemeTutar_ = t;
      odemeNot_ = n;
    } else {
      // The firm is copied into the handler, because the loop's reference points into ozet_, which
      // a newer summary replaces.
      auto *ode = stok_ortak::kucukDugme(
          QStringLiteral("Ödeme yap"), [this, c] { odemeAc(c); }, false, std::nullopt, eylem);
      ode->setObjectName(QStringLiteral("odemeYap"));
      eh->addWidget(ode);
      auto *kaldirD = new QPushButton(QStringLiteral("kaldır"), eylem);
      kaldirD->setObjectName(QStringLiteral("kaldir"));
      ogeler::rol(kaldirD, ogeler::Rol::tehlikeCizgi, QStringLiteral("font-size:12px;padding:2px 8px;"));
      connect(kaldirD, &QPushButton::clicked, this, [this, c] { bilesenler::arkada(kaldir(c), this); });
      eh->addWidget(kaldirD);
    }
    eh->addStretch();
    // A type other than "hizmet", even an unknown one, is shown as a supplier.
    auto *s = muhasebe::tabloSatiri(
        {adKutu,
         hucreYazisi(
             c.tur == QLatin1String("hizmet") ? QStringLiteral("Hizmet") : QStringLiteral("Tedarikçi"),
             ogeler::Rol::ikincil),
         hucreYazisi(para::metin(nd(c.donemGider)), ogeler::Rol::metin, {}, Qt::AlignRight),
         hucreYazisi(para::metin(nd(c.borc)), ogeler::Rol::metin, {}, Qt::AlignRight),
         hucreYazisi(para::metin(nd(c.odenen)), ogeler::Rol::metin, {}, Qt::AlignRight), borcL, eylem},
        esnek, k);
    s->setObjectName(QStringLiteral("firma_") + QString::number(id));
    liste_->addWidget(s);
    // The movements go in as a separate box right below the firm's row, before the next firm is
    // drawn.
    if (acikHareket_ == id) {
      auto *hk = new QFrame(k);
      ogeler::rol(hk, ogeler::Rol::zemin, QStringLiteral("border-radius:6px;"));
      auto *hy = new QVBoxLayout(hk);
      hy->setContentsMargins(10, 6, 10, 6);
      hy->setSpacing(2);
      const QList<muhasebe_arka::CariHareketi> &hareketler = c.hareketler;
      if (hareketler.isEmpty())
        hy->addWidget(skYazi(QStringLiteral("Henüz hareket yok. Gider eklerken bu firmayı seçin."),
                             ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), hk));
      for (const muhasebe_arka::CariHareketi &h : hareketler) {
        // A purchase raises the debt, so it gets a plus and the warning colour; a payment lowers
        // it and gets a minus and the success colour. The category is added for purchases only.
        const bool alim = h.alim;
        auto *satir = new QWidget(hk);
        satir->setObjectName(QStringLiteral("hareket"));
        auto *sh = new QHBoxLayout(satir);
        sh->setContentsMargins(0, 0, 0, 0);
        sh->setSpacing(6);
        const QString k12 = QStringLiteral("font-size:12px;");
        sh->addWidget(skYazi(trTarih(h.tarih), ogeler::Rol::ikincil, k12, satir));
        QString tur = alim ? QStringLiteral("Alım") : QStringLiteral("Ödeme");
        if (alim && h.kategori) tur += QStringLiteral(" · ") + *h.kategori;
        sh->addWidget(skYazi(tur, ogeler::Rol::metin, k12, satir));
        sh->addWidget(skYazi((alim ? QStringLiteral("+") : QStringLiteral("−")) + para::metin(h.tutar),
                             alim ? ogeler::Rol::uyari : ogeler::Rol::basari,
                             k12 + QStringLiteral("font-weight:bold;"), satir));
        if (h.belgeNo)
          sh->addWidget(skYazi(QStringLiteral("No ") + *h.belgeNo, ogeler::Rol::metin, k12, satir));
        if (h.notu) sh->addWidget(skYazi(*h.notu, ogeler::Rol::ikincil, k12, satir));
        sh->addStretch();
        // Done once all labels of the line are in, so none of them wraps and each movement stays
        // on one line.
        for (QLabel *l : satir->findChildren<QLabel *>()) l->setWordWrap(false);
        hy->addWidget(satir);
      }
      liste_->addWidget(hk);
    }
  }
  auto *topL = hucreYazisi(para::metin(toplam), ogeler::Rol::metin, QStringLiteral("font-weight:bold;"),
                           Qt::AlignRight);
  topL->setObjectName(QStringLiteral("toplamBorc"));
  auto *bos = new QWidget;
  bos->setFixedWidth(200);
  auto *ts = muhasebe::tabloSatiri(
      {hucreYazisi(QStringLiteral("Toplam borç"), ogeler::Rol::metin, QStringLiteral("font-weight:bold;")),
       topL, bos},
      {7, 1, 0}, k);
  ogeler::rol(ts, ogeler::Rol::zemin);
  liste_->addWidget(ts);
}

// ================================================================ VAT

Vergi::Vergi(QString kod, QString ilk, QString son, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), ilk_(std::move(ilk)), son_(std::move(son)) {
  setObjectName(QStringLiteral("Vergi"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(12);
  // Drawn once before the read starts: ozet_ is still empty, so the tab shows the loading state
  // instead of nothing.
  ciz();
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> Vergi::oku() {
  QPointer<Vergi> ben(this);
  try {
    // The answer is held in a local until the tab is known to exist. A success clears the old
    // error and replaces the typed rate by the one in the answer; a failure keeps the last
    // estimate and sets only the error, and ciz() chooses the view from these two.
    muhasebe_arka::VergiOzeti c = co_await muhasebe_arka::vergiOzeti(kod_, ilk_, son_);
    if (!ben) co_return;
    ozet_ = std::move(c);
    hata_.clear();
    oranMetni_ = ozet_->oran.value_or(QString());
  } catch (...) {
    if (!ben) co_return;
    hata_ = muhasebe::hata(std::current_exception());
  }
  ciz();
}

QCoro::Task<> Vergi::oranKaydet() {
  QPointer<Vergi> ben(this);
  try {
    // An empty rate field is passed as none rather than as 0.
    co_await muhasebe_arka::satisKdvKaydet(kod_, yazilanTutar(oranMetni_));
  } catch (...) {
    if (!ben) co_return;
    hata_ = muhasebe::hata(std::current_exception());
    ciz();
    co_return;
  }
  // The figures on the cards come only from the estimate, so it is read again after a saved rate.
  // That read is started but not awaited: this coroutine ends before the new figures are drawn.
  if (ben) bilesenler::arkada(ben->oku(), ben);
}

QStringList Vergi::metinler() const { return etiketMetinleri(this); }

namespace {

// The card is named after its title, so the third card's name changes with the sign of the result.
// No colour means the normal text colour, and a given extra row becomes the card's child.
QWidget *vergiKart(const QString &baslik, double tutar, std::optional<ogeler::Rol> renk, const QString &ek,
                   const QString &alt, QWidget *ekSatir, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(baslik);
  kutu(k);
  auto *y = new QVBoxLayout(k);
  y->setContentsMargins(16, 14, 16, 14);
  y->setSpacing(4);
  y->addWidget(skYazi(baslik, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), k));
  auto *satir = new QWidget(k);
  auto *h = new QHBoxLayout(satir);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  auto *t = skYazi(para::metin(tutar), renk.value_or(ogeler::Rol::metin),
                   QStringLiteral("font-size:22px;font-weight:800;"), satir);
  t->setObjectName(QStringLiteral("tutar"));
  t->setWordWrap(false);
  h->addWidget(t);
  if (!ek.isEmpty()) h->addWidget(skYazi(ek, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), satir));
  h->addStretch();
  y->addWidget(satir);
  y->addWidget(skYazi(alt, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), k));
  if (ekSatir) {
    ekSatir->setParent(k);
    y->addWidget(ekSatir);
  }
  // Takes up the spare height, so in cards of equal height the text stays at the top.
  y->addStretch();
  return k;
}

// The first column is set to the left and the others, mostly amounts, to the right. Each row needs
// as many cells as there are titles, in the same order; `alt` adds a bold closing row on a tinted
// ground.
QWidget *tablo(const QString &ad, const QStringList &basliklar, const QList<QStringList> &satirlar,
               const std::optional<QStringList> &alt, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(ad);
  kutu(k);
  auto *y = new QVBoxLayout(k);
  y->setContentsMargins(12, 10, 12, 10);
  y->setSpacing(0);
  QList<stok_ortak::Sutun> s;
  for (int i = 0; i < basliklar.size(); ++i)
    s << stok_ortak::Sutun{basliklar[i], 1, i ? Qt::AlignRight : Qt::AlignLeft};
  y->addWidget(stok_ortak::tabloBasi(s, k));
  auto satirYap = [&](const QStringList &hucreler, bool kalin) {
    QList<QWidget *> l;
    for (int i = 0; i < hucreler.size(); ++i)
      l << hucreYazisi(hucreler[i], ogeler::Rol::metin,
                       kalin ? QStringLiteral("font-weight:bold;") : QString(),
                       i ? Qt::AlignRight : Qt::AlignLeft);
    return muhasebe::tabloSatiri(l, {}, k);
  };
  for (const QStringList &r : satirlar) y->addWidget(satirYap(r, false));
  if (alt) {
    auto *a = satirYap(*alt, true);
    ogeler::rol(a, ogeler::Rol::zemin);
    y->addWidget(a);
  }
  return k;
}

}  // namespace

void Vergi::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  oran_.clear();
  // Three views are possible: no estimate yet (loading or the first failure, with a way to read
  // again), an error after an estimate, and the full tab. The first test has to come first, as the
  // code further down reads *ozet_.
  if (!ozet_) {
    duzen_->addWidget(OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), hata_, [this] { return oku(); }, this, this));
    return;
  }
  // After the first estimate a failed save or re-read stands in place of
  // the tab.
  if (!hata_.isEmpty()) {
    auto *e = skYazi(hata_, ogeler::Rol::hata, QString(), this);
    e->setObjectName(QStringLiteral("hata"));
    duzen_->addWidget(e);
    return;
  }
  const muhasebe_arka::VergiOzeti &o = *ozet_;
  const double sToplam = o.satisToplam, sKdv = o.satisKdv;
  const QString &adet = o.satisAdet;
  // Both totals include VAT, so the base is the difference: 1200 with 200 VAT gives a base of
  // 1000. The flag changes the order and the wording: firms with the base first, or sales with the
  // VAT-inclusive total first.
  const QString satisAlt = o.kdvHaric
                               ? adet + QStringLiteral(" firma · matrah ") + para::metin(sToplam - sKdv) +
                                     QStringLiteral(" · KDV dahil ") + para::metin(sToplam)
                               : adet + QStringLiteral(" satış · KDV dahil ") + para::metin(sToplam) +
                                     QStringLiteral(" · matrah ") + para::metin(sToplam - sKdv);
  // Created without a parent; vergiKart makes it a child of the first card.
  auto *oranSatiri = new QWidget;
  auto *oh = new QHBoxLayout(oranSatiri);
  oh->setContentsMargins(0, 4, 0, 0);
  oh->setSpacing(4);
  oh->addWidget(skYazi(QStringLiteral("Satış KDV oranı %"), ogeler::Rol::metin,
                       QStringLiteral("font-size:12px;"), oranSatiri));
  auto *oran = skAlan(QString(), 50, 0, QStringLiteral("oran"), oranSatiri);
  oran->setStyleSheet(QStringLiteral("font-size:12px;"));
  // Filled from the member before the connection is made, so a redraw keeps a rate that was typed
  // but not saved.
  oran->setText(oranMetni_);
  connect(oran, &QLineEdit::textChanged, this, [this](const QString &m) { oranMetni_ = m; });
  oh->addWidget(oran);
  oran_ = oran;
  auto *kaydet = new QPushButton(QStringLiteral("Kaydet"), oranSatiri);
  kaydet->setObjectName(QStringLiteral("oranKaydet"));
  ogeler::rol(kaydet, ogeler::Rol::baglanti);
  connect(kaydet, &QPushButton::clicked, this, [this] { bilesenler::arkada(oranKaydet(), this); });
  oh->addWidget(kaydet);
  oh->addStretch();
  const double odenecek = o.odenecek;
  auto *kartlar = new QWidget(this);
  auto *kh = new QHBoxLayout(kartlar);
  kh->setContentsMargins(0, 0, 0, 0);
  kh->setSpacing(12);
  // The sign of the result is told by the third card's title and colour, while the amount is shown
  // without it: -340 reads as 340 under "Devreden KDV". Exactly zero counts as payable.
  for (QWidget *k :
       {vergiKart(QStringLiteral("Satış — kesilecek faturalar"), sKdv, std::nullopt, QStringLiteral(" KDV"),
                  satisAlt, oranSatiri, kartlar),
        vergiKart(QStringLiteral("Gelen fiş / faturalar — indirilecek"), o.gelenKdv, std::nullopt,
                  QStringLiteral(" KDV"),
                  o.gelenAdet + QStringLiteral(" belge · toplam ") + para::metin(o.gelenToplam), nullptr,
                  kartlar),
        vergiKart(odenecek >= 0 ? QStringLiteral("Ödenecek KDV") : QStringLiteral("Devreden KDV"),
                  std::abs(odenecek), odenecek >= 0 ? ogeler::Rol::hata : ogeler::Rol::basari, QString(),
                  QStringLiteral("satış KDV − indirilecek KDV (tahmini; kesin hesap muhasebecide)"), nullptr,
                  kartlar)}) {
    // The width hint is ignored, so a long text in one card cannot widen it; with equal stretches
    // the three cards share the row evenly.
    k->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    kh->addWidget(k, 1);
  }
  duzen_->addWidget(kartlar);

  if (!o.faturalar.isEmpty()) {
    duzen_->addWidget(skYazi(QStringLiteral("Kesilecek faturalar (firmalara)"), ogeler::Rol::metin,
                             QStringLiteral("font-weight:600;"), this));
    QList<QStringList> r;
    for (const muhasebe_arka::KesilecekFatura &f : o.faturalar)
      r << QStringList{f.firma, para::metin(f.matrah), para::metin(f.kdv), para::metin(f.toplam)};
    duzen_->addWidget(tablo(
        QStringLiteral("faturalar"),
        {QStringLiteral("Firma"), QStringLiteral("Matrah"), QStringLiteral("KDV"), QStringLiteral("Toplam")},
        r, std::nullopt, this));
  }
  if (!o.aylar.isEmpty()) {
    QList<QStringList> r;
    for (const muhasebe_arka::VergiAyi &a : o.aylar) {
      // The year is read from the first four characters and the month from the two after the
      // fifth: "2025-03" gives month 3 and "2025".
      const QString &ay = a.ay;
      r << QStringList{ayAdi(ay.mid(5, 2).toInt()) + QLatin1Char(' ') + ay.left(4), para::metin(a.satis),
                       para::metin(a.satisKdv), para::metin(a.gelenKdv),
                       para::metin(a.satisKdv - a.gelenKdv)};
    }
    // The closing row shows the estimate's own totals and does not add up the rows above, so it
    // agrees with the cards.
    duzen_->addWidget(
        tablo(QStringLiteral("aylar"),
              {QStringLiteral("Ay"), QStringLiteral("Satış (KDV dahil)"), QStringLiteral("Satış KDV"),
               QStringLiteral("İndirilecek KDV"), QStringLiteral("Fark")},
              r,
              QStringList{QStringLiteral("Toplam"), para::metin(sToplam), para::metin(sKdv),
                          para::metin(o.gelenKdv), para::metin(odenecek)},
              this));
  }
  const QList<muhasebe_arka::GelenBelge> &belgeler = o.belgeler;
  // The heading is drawn even for an empty period, with a count of 0, and the hint box below then
  // takes the table's place.
  duzen_->addWidget(
      skYazi(QStringLiteral("Gelen fiş ve faturalar (") + QString::number(belgeler.size()) + QLatin1Char(')'),
             ogeler::Rol::metin, QStringLiteral("font-weight:600;"), this));
  if (!belgeler.isEmpty()) {
    QList<QStringList> r;
    for (const muhasebe_arka::GelenBelge &b : belgeler) {
      // The invoice flag wins over the category, which is used for other documents; one without a
      // category is listed as "Gider".
      const QString tur =
          b.fatura ? QStringLiteral("Esnaf faturası") : b.kategori.value_or(QStringLiteral("Gider"));
      // A dash marks a value that is absent. For VAT this keeps "not given" apart from a given 0,
      // which is printed as an amount.
      r << QStringList{trTarih(b.tarih),
                       b.kimden.value_or(QStringLiteral("—")),
                       b.belgeNo.value_or(QStringLiteral("—")),
                       tur,
                       para::metin(b.tutar),
                       b.kdv ? para::metin(*b.kdv) : QStringLiteral("—")};
    }
    duzen_->addWidget(tablo(QStringLiteral("belgeler"),
                            {QStringLiteral("Tarih"), QStringLiteral("Kimden"), QStringLiteral("Belge no"),
                             QStringLiteral("Tür"), QStringLiteral("Tutar"), QStringLiteral("KDV")},
                            r, std::nullopt, this));
  } else {
    QVBoxLayout *y = nullptr;
    auto *k = kutuKolonu(this, &y, 6);
    y->addWidget(
        skYazi(QStringLiteral("Bu dönemde belge yok. Gider girerken fiş / fatura no ya da KDV yazın, ya da "
                              "\"Fişten ekle\"yi kullanın."),
               ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), k));
    duzen_->addWidget(k);
  }
}

}  // namespace muhasebe
