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

#include "muhasebe/muhasebe_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "veri/muhasebe_kayitlari.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace muhasebe {

using json::uye;

namespace {

// The firms' own procedure `ad` ("cari_kaydet", "cari_sil") as a call of the
// page's action routine.
Cagri cariCagrisi(QString ad) {
  return [ad = std::move(ad)](Json a) { return Agac::rpc(ad, std::move(a)); };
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
  QObject::connect(b, &QPushButton::clicked, b, std::move(dokun));
  duzen->addWidget(b);
  return b;
}

// The box of a tab's record list, put in the column `y`; its own column.
QVBoxLayout *skListeKutusu(QWidget *ust, QVBoxLayout *y) {
  QVBoxLayout *ly = nullptr;
  y->addWidget(kutuKolonu(ust, &ly, 6));
  return ly;
}

// A number or a numeric text as a JSON number; null when empty or unreadable.
Json tutarYaDaBos(const QString &metin) {
  const auto t = yazilanTutar(metin);
  return t ? Json(*t) : Json();
}

Json metinYaDaBos(const QString &metin) {
  const QString t = metin.trimmed();
  return t.isEmpty() ? Json() : Json(json::ss(t));
}

}  // namespace

std::optional<double> yazilanTutar(const QString &metin) {
  const QString t = metin.trimmed();
  if (t.isEmpty()) return std::nullopt;
  return para::virgulluOku(t);
}

const QStringList &giderTurleri() {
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

Json ekBilgisi(const QString &yol) {
  const QString ad = QFileInfo(yol).fileName();
  const bool pdf = ad.toLower().endsWith(QLatin1String(".pdf"));
  QString uzanti = ad.section(QLatin1Char('.'), -1).toLower();
  if (uzanti == QLatin1String("jpg")) uzanti = QStringLiteral("jpeg");
  Json e = Json::object();
  e["tur"] = pdf ? "pdf" : "resim";
  e["ad"] = json::ss(ad);
  e["medya"] = pdf ? std::string("application/pdf") : json::ss(QStringLiteral("image/") + uzanti);
  return e;
}

QString fisDurumu(const Json &c) {
  if (!c.is_null() && !c.is_object()) return QStringLiteral("Asistana ulaşılamadı; gideri elle girin.");
  if (const Json &h = uye(c, "hata"); !h.is_null()) return deger::metinHali(h);
  if (const Json &o = uye(c, "oneriler"); o.is_array() && !o.empty())
    return QStringLiteral("Okundu; onay ekranından kontrol edip onaylayın.");
  if (const Json &m = uye(c, "metin"); !m.is_null()) return deger::metinHali(m);
  return QStringLiteral("Fiş okunamadı; gideri elle girin.");
}

QString odemeOnerisi(double borc) {
  if (!(borc > 0)) return QString();
  QString m = deger::gercekMetni(para::yuvarla(borc, 2));
  if (!m.contains(QLatin1Char('.'))) m += QStringLiteral(".0");
  return m.replace(QLatin1Char('.'), QLatin1Char(','));
}

// ================================================================ expenses

Gider::Gider(Json ozet, Yap yap, QString kod, QWidget *ust)
    : QWidget(ust), ozet_(std::move(ozet)), yap_(std::move(yap)), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("Gider"));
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
  kategoriAlani_->setText(kategori_);
  auto *tamamla = new QCompleter(giderTurleri(), kategoriAlani_);
  tamamla->setCaseSensitivity(Qt::CaseInsensitive);
  tamamla->setFilterMode(Qt::MatchContains);
  kategoriAlani_->setCompleter(tamamla);
  connect(kategoriAlani_, &QLineEdit::textChanged, this, [this](const QString &m) { kategori_ = m; });
  akis->addWidget(kategoriAlani_);
  tutar_ = skAlan(QStringLiteral("Tutar (TL)"), 110, 0, QStringLiteral("tutar"), akisW, akis);
  tarihDugmesi_ = stok_ortak::kucukDugme(
      trTarih(tarih_),
      [this] {
        bilesenler::arkada(
            [](QPointer<Gider> ben, QDate bas) -> QCoro::Task<> {
              const QDate enCok = simdi().date().addDays(365);
              const auto s = co_await stok_ortak::tarihSecici(ben, bas, QDate(2024, 1, 1), enCok);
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
  firmaSecimi_->addItem(QStringLiteral("Firma (isteğe bağlı)"), QVariant());
  for (const Json &c : json::liste(uye(ozet_, "cariler")))
    if (const auto id = json::tamSayiMi(uye(c, "id"), json::Metinden::Evet))
      firmaSecimi_->addItem(deger::yazi(uye(c, "ad")), QVariant::fromValue(*id));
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
  durumEtiketi_->setText(
      QStringLiteral("Fiş ya da fatura fotoğrafını seçin; asistan tutarı, KDV'yi, tarihi ve satıcıyı "
                     "okuyup onayınıza sunar."));
}

void Gider::ozetAyarla(const Json &ozet) {
  ozet_ = ozet;
  listeyiCiz();
}

QLineEdit *Gider::alan(const QString &ad) const { return findChild<QLineEdit *>(ad); }

void Gider::listeyiCiz() {
  bilesenler::duzeniBosalt(liste_);
  QWidget *k = liste_->parentWidget();
  const QList<int> esnek = {1, 2, 3, 1, 0};
  liste_->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Tarih"), 1, Qt::AlignLeft},
                                           {QStringLiteral("Tür"), 2, Qt::AlignLeft},
                                           {QStringLiteral("Not"), 3, Qt::AlignLeft},
                                           {QStringLiteral("Tutar"), 1, Qt::AlignRight},
                                           {QString(), 0, Qt::AlignLeft}},
                                          k));
  const Json &giderler = json::liste(uye(ozet_, "giderler"));
  if (giderler.empty()) {
    liste_->addWidget(
        skYazi(QStringLiteral("Bu dönemde gider yok. Stok bölümünde alım girerken tutar yazarsanız buraya "
                              "kendiliğinden gelir."),
               ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), k));
    return;
  }
  for (const Json &g : giderler) {
    QString tur = json::metinMi(uye(g, "kategori")).value_or(QStringLiteral("—"));
    if (const Json &c = uye(g, "cari"); !c.is_null()) tur += QLatin1Char('\n') + deger::metinHali(c);
    QStringList notlar;
    if (const Json &b = uye(g, "belgeNo"); !b.is_null())
      notlar << QStringLiteral("No ") + deger::metinHali(b);
    if (const Json &v = uye(g, "kdv"); !v.is_null()) notlar << QStringLiteral("KDV ") + para::metin(nd(v));
    if (const Json &n = uye(g, "notu"); !n.is_null()) notlar << deger::metinHali(n);
    auto *sil = new QPushButton(QStringLiteral("sil"));
    sil->setObjectName(QStringLiteral("sil"));
    ogeler::rol(sil, ogeler::Rol::tehlikeCizgi, QStringLiteral("font-size:12px;padding:2px 8px;"));
    connect(sil, &QPushButton::clicked, this, [this, g] { bilesenler::arkada(this->sil(g), this); });
    auto *s = muhasebe::tabloSatiri({hucreYazisi(trTarih(json::metin(uye(g, "tarih")))), hucreYazisi(tur),
                                     hucreYazisi(notlar.join(QStringLiteral(" · ")), ogeler::Rol::ikincil,
                                                 QStringLiteral("font-size:12px;")),
                                     hucreYazisi(para::metin(nd(uye(g, "tutar"))), ogeler::Rol::metin,
                                                 QStringLiteral("font-weight:bold;"), Qt::AlignRight),
                                     sil},
                                    esnek, k);
    s->setObjectName(QStringLiteral("giderSatiri"));
    liste_->addWidget(s);
  }
}

QStringList Gider::satirMetinleri() const {
  QStringList l;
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
  const auto tutar = yazilanTutar(tutar_->text());
  if (!tutar) co_return;
  QPointer<Gider> ben(this);
  Json a = Json::object();
  a["id"] = nullptr;
  a["tur"] = "gider";
  a["kategori"] = json::ss(kategori_);
  a["tutar"] = *tutar;
  a["tarih"] = json::ss(tarih_);
  a["notu"] = metinYaDaBos(not_->text());
  a["cari"] = firma_ ? Json(*firma_) : Json();
  a["belge_no"] = metinYaDaBos(belge_->text());
  a["kdv"] = tutarYaDaBos(kdv_->text());
  ekle_->setEnabled(false);
  const Yap yap = yap_;
  const Cagri kayit = muhasebe_kayitlari::kaydet;
  const bool tamam = co_await yap(kayit, std::move(a));
  if (!ben) co_return;
  ekle_->setEnabled(true);
  if (tamam)
    for (QLineEdit *e : {tutar_, not_, belge_, kdv_}) e->clear();
}

QCoro::Task<> Gider::sil(Json gider) {
  QPointer<Gider> ben(this);
  const bool evet =
      co_await bilesenler::onayIste(this, QStringLiteral("Gider silinsin mi?"), QStringLiteral("Sil"), true);
  if (!ben || !evet) co_return;
  Json a = Json::object();
  a["id"] = uye(gider, "id");
  const Yap yap = yap_;
  const Cagri silme = muhasebe_kayitlari::sil;
  (void)co_await yap(silme, std::move(a));
}

QCoro::Task<> Gider::fisten(std::optional<QStringList> dosyalar) {
  QPointer<Gider> ben(this);
  QStringList secilen;
  if (dosyalar) {
    secilen = *dosyalar;
  } else {
    auto *d =
        new QFileDialog(window(), QString(), QString(),
                        QStringLiteral("Fiş / fatura (*.jpg *.jpeg *.png *.webp *.pdf *.JPG *.JPEG *.PNG "
                                       "*.WEBP *.PDF)"));
    d->setObjectName(QStringLiteral("fisSec"));
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setFileMode(QFileDialog::ExistingFiles);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    auto l = std::make_shared<QStringList>();
    QObject::connect(d, &QFileDialog::filesSelected, d, [l](const QStringList &s) { *l = s; });
    const int sonuc = co_await bilesenler::diyalogBekle(d);
    if (!ben || sonuc != QDialog::Accepted) co_return;
    secilen = *l;
  }
  if (secilen.isEmpty()) co_return;
  mesgul_ = true;
  fis_->setEnabled(false);
  durum_ = QStringLiteral("Fiş okunuyor…");
  durumEtiketi_->setText(durum_);
  Json ekler = Json::array();
  QString okunamayan;
  for (qsizetype i = 0; i < secilen.size() && i < 5; ++i) {
    QFile f(secilen[i]);
    if (!f.open(QIODevice::ReadOnly)) {
      okunamayan = QFileInfo(secilen[i]).fileName();
      break;
    }
    Json e = ekBilgisi(secilen[i]);
    e["veri"] = f.readAll().toBase64().toStdString();
    ekler.push_back(std::move(e));
  }
  QString durum;
  if (!okunamayan.isEmpty()) {
    durum = okunamayan + QStringLiteral(" okunamadı; gideri elle girin.");
  } else {
    Json mesaj = Json::object();
    mesaj["rol"] = "kullanici";
    mesaj["metin"] = "Ekteki fiş / faturaları gidere ekle.";
    Json govde = Json::object();
    govde["firma"] = json::ss(kod_);
    govde["mesajlar"] = Json::array({mesaj});
    govde["ekler"] = std::move(ekler);
    try {
      const Json c = co_await Agac::fonksiyon(QStringLiteral("yz-asistan"), std::move(govde));
      durum = fisDurumu(c);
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

Firmalar::Firmalar(Json ozet, Yap yap, QWidget *ust)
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
  tur_->addItem(QStringLiteral("Tedarikçi (mal alınan)"), QStringLiteral("tedarikci"));
  tur_->addItem(QStringLiteral("Hizmet alınan"), QStringLiteral("hizmet"));
  connect(tur_, &QComboBox::currentIndexChanged, this, [this](int i) {
    const QString t = tur_->itemData(i).toString();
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

void Firmalar::ozetAyarla(const Json &ozet) {
  ozet_ = ozet;
  ciz();
}

void Firmalar::odemeAc(const Json &firma) {
  acikOdeme_ = json::tamSayiMi(uye(firma, "id"), json::Metinden::Evet);
  odemeMetni_ = odemeOnerisi(nd(uye(firma, "borc")) - nd(uye(firma, "odenen")));
  odemeNotMetni_.clear();
  ciz();
  if (odemeTutar_) odemeTutar_->setFocus();
}

void Firmalar::odemeKapat() {
  acikOdeme_.reset();
  ciz();
}

void Firmalar::hareketAc(qint64 id) {
  acikHareket_ = acikHareket_ == id ? std::nullopt : std::optional<qint64>(id);
  ciz();
}

QCoro::Task<> Firmalar::ekle() {
  const QString ad = ad_->text().trimmed();
  if (ad.isEmpty()) co_return;
  QPointer<Firmalar> ben(this);
  Json a = Json::object();
  a["id"] = nullptr;
  a["ad"] = json::ss(ad);
  a["tur"] = json::ss(yeniTur_);
  a["vergi_no"] = metinYaDaBos(vergi_->text());
  a["telefon"] = metinYaDaBos(telefon_->text());
  a["notu"] = nullptr;
  ekle_->setEnabled(false);
  const Yap yap = yap_;
  const Cagri kayit = cariCagrisi(QStringLiteral("cari_kaydet"));
  (void)co_await yap(kayit, std::move(a));
  if (ben) ekle_->setEnabled(true);
}

QCoro::Task<> Firmalar::ode() {
  if (!acikOdeme_) co_return;
  const auto tutar = yazilanTutar(odemeMetni_);
  if (!tutar) co_return;
  QPointer<Firmalar> ben(this);
  Json a = Json::object();
  a["id"] = nullptr;
  a["tur"] = "cari_odeme";
  a["kategori"] = nullptr;
  a["tutar"] = *tutar;
  a["tarih"] = nullptr;
  a["kisi_tur"] = nullptr;
  a["kisi"] = nullptr;
  a["notu"] = metinYaDaBos(odemeNotMetni_);
  a["cari"] = *acikOdeme_;
  a["belge_no"] = nullptr;
  a["kdv"] = nullptr;
  yaziyor_ = true;
  ciz();
  const Yap yap = yap_;
  const Cagri kayit = muhasebe_kayitlari::kaydet;
  (void)co_await yap(kayit, std::move(a));
  if (!ben) co_return;
  yaziyor_ = false;
  ciz();
}

QCoro::Task<> Firmalar::kaldir(Json firma) {
  QPointer<Firmalar> ben(this);
  const QString soru =
      deger::yazi(uye(firma, "ad")) + QStringLiteral(" listeden kaldırılsın mı? Geçmiş kayıtlar kalır.");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Kaldır"), true);
  if (!ben || !evet) co_return;
  Json a = Json::object();
  a["id"] = json::tamSayiMi(uye(firma, "id"), json::Metinden::Evet).value_or(0);
  const Yap yap = yap_;
  const Cagri silme = cariCagrisi(QStringLiteral("cari_sil"));
  (void)co_await yap(silme, std::move(a));
}

QPushButton *Firmalar::satirDugmesi(qint64 id, const QString &ad) const {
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
  if (auto *l = findChild<QLabel *>(QStringLiteral("toplamBorc"))) return l->text();
  return QString();
}

void Firmalar::ciz() {
  bilesenler::duzeniBosalt(liste_);
  odemeTutar_.clear();
  odemeNot_.clear();
  QWidget *k = liste_->parentWidget();
  const Json &cariler = json::liste(uye(ozet_, "cariler"));
  const QList<int> esnek = {3, 1, 1, 1, 1, 1, 0};
  if (cariler.empty()) {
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
  for (const Json &c : cariler) {
    const qint64 id = json::tamSayiMi(uye(c, "id"), json::Metinden::Evet).value_or(0);
    const double borc = nd(uye(c, "borc")) - nd(uye(c, "odenen"));
    toplam += borc;
    auto *adKutu = new QWidget;
    auto *ay = new QVBoxLayout(adKutu);
    ay->setContentsMargins(0, 0, 0, 0);
    ay->setSpacing(0);
    auto *adD = new QPushButton(deger::yazi(uye(c, "ad")), adKutu);
    adD->setObjectName(QStringLiteral("hareketler"));
    ogeler::rol(adD, ogeler::Rol::duz, QStringLiteral("font-weight:600;text-align:left;padding:0;"));
    connect(adD, &QPushButton::clicked, this, [this, id] { hareketAc(id); });
    ay->addWidget(adD);
    QStringList alt;
    if (const Json &v = uye(c, "vergiNo"); !v.is_null()) alt << QStringLiteral("VN ") + deger::metinHali(v);
    if (const Json &t = uye(c, "telefon"); !t.is_null()) alt << deger::metinHali(t);
    if (!alt.isEmpty())
      ay->addWidget(skYazi(alt.join(QStringLiteral(" · ")), ogeler::Rol::ikincil,
                           QStringLiteral("font-size:12px;"), adKutu));
    auto *borcL = hucreYazisi(para::metin(borc), borc > 0 ? ogeler::Rol::uyari : ogeler::Rol::metin,
                              QStringLiteral("font-weight:bold;"), Qt::AlignRight);
    borcL->setObjectName(QStringLiteral("borc"));
    auto *eylem = new QWidget;
    eylem->setFixedWidth(200);
    auto *eh = new QHBoxLayout(eylem);
    eh->setContentsMargins(0, 0, 0, 0);
    eh->setSpacing(4);
    if (acikOdeme_ == id) {
      auto *t = skAlan(QStringLiteral("TL"), 70, 0, QStringLiteral("odemeTutari"), eylem);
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
      for (QWidget *w : {static_cast<QWidget *>(t), static_cast<QWidget *>(n), static_cast<QWidget *>(kaydet),
                         static_cast<QWidget *>(kapat)})
        eh->addWidget(w);
      odemeTutar_ = t;
      odemeNot_ = n;
    } else {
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
    auto *s = muhasebe::tabloSatiri(
        {adKutu,
         hucreYazisi(json::metin(uye(c, "tur")) == QLatin1String("hizmet") ? QStringLiteral("Hizmet")
                                                                           : QStringLiteral("Tedarikçi"),
                     ogeler::Rol::ikincil),
         hucreYazisi(para::metin(nd(uye(c, "donemGider"))), ogeler::Rol::metin, {}, Qt::AlignRight),
         hucreYazisi(para::metin(nd(uye(c, "borc"))), ogeler::Rol::metin, {}, Qt::AlignRight),
         hucreYazisi(para::metin(nd(uye(c, "odenen"))), ogeler::Rol::metin, {}, Qt::AlignRight), borcL,
         eylem},
        esnek, k);
    s->setObjectName(QStringLiteral("firma_") + QString::number(id));
    liste_->addWidget(s);
    if (acikHareket_ == id) {
      auto *hk = new QFrame(k);
      ogeler::rol(hk, ogeler::Rol::zemin, QStringLiteral("border-radius:6px;"));
      auto *hy = new QVBoxLayout(hk);
      hy->setContentsMargins(10, 6, 10, 6);
      hy->setSpacing(2);
      const Json &hareketler = json::liste(uye(c, "hareketler"));
      if (hareketler.empty())
        hy->addWidget(skYazi(QStringLiteral("Henüz hareket yok. Gider eklerken bu firmayı seçin."),
                             ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), hk));
      for (const Json &h : hareketler) {
        const bool alim = json::metin(uye(h, "tur")) == QLatin1String("gider");
        auto *satir = new QWidget(hk);
        satir->setObjectName(QStringLiteral("hareket"));
        auto *sh = new QHBoxLayout(satir);
        sh->setContentsMargins(0, 0, 0, 0);
        sh->setSpacing(6);
        const QString k12 = QStringLiteral("font-size:12px;");
        sh->addWidget(skYazi(trTarih(json::metin(uye(h, "tarih"))), ogeler::Rol::ikincil, k12, satir));
        QString tur = alim ? QStringLiteral("Alım") : QStringLiteral("Ödeme");
        if (alim && !uye(h, "kategori").is_null())
          tur += QStringLiteral(" · ") + deger::metinHali(uye(h, "kategori"));
        sh->addWidget(skYazi(tur, ogeler::Rol::metin, k12, satir));
        sh->addWidget(
            skYazi((alim ? QStringLiteral("+") : QStringLiteral("−")) + para::metin(nd(uye(h, "tutar"))),
                   alim ? ogeler::Rol::uyari : ogeler::Rol::basari, k12 + QStringLiteral("font-weight:bold;"),
                   satir));
        if (!uye(h, "belgeNo").is_null())
          sh->addWidget(skYazi(QStringLiteral("No ") + deger::metinHali(uye(h, "belgeNo")),
                               ogeler::Rol::metin, k12, satir));
        if (!uye(h, "notu").is_null())
          sh->addWidget(skYazi(deger::metinHali(uye(h, "notu")), ogeler::Rol::ikincil, k12, satir));
        sh->addStretch();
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
  ciz();
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> Vergi::oku() {
  QPointer<Vergi> ben(this);
  Json a = json::nesne("f", json::ss(kod_), "ilk", json::ss(ilk_), "son", json::ss(son_));
  try {
    Json c = co_await Agac::rpc(QStringLiteral("vergi_ozeti"), std::move(a));
    if (!ben) co_return;
    ozet_ = c.is_object() ? std::move(c) : Json::object();
    hata_.clear();
    const Json &o = uye(*ozet_, "oran");
    oranMetni_ = o.is_null() ? QString() : deger::metinHali(o);
  } catch (...) {
    if (!ben) co_return;
    hata_ = muhasebe::hata(std::current_exception());
  }
  ciz();
}

QCoro::Task<> Vergi::oranKaydet() {
  QPointer<Vergi> ben(this);
  Json a = Json::object();
  a["f"] = json::ss(kod_);
  a["satis_kdv"] = tutarYaDaBos(oranMetni_);
  try {
    (void)co_await Agac::rpc(QStringLiteral("muhasebe_ayari"), std::move(a));
  } catch (...) {
    if (!ben) co_return;
    hata_ = muhasebe::hata(std::current_exception());
    ciz();
    co_return;
  }
  if (ben) bilesenler::arkada(ben->oku(), ben);
}

QStringList Vergi::metinler() const { return etiketMetinleri(this); }

namespace {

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
  y->addStretch();
  return k;
}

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
  const Json &o = *ozet_;
  const Json &satis = json::harita(uye(o, "satis")), &gelen = json::harita(uye(o, "gelen"));
  const double sToplam = nd(uye(satis, "toplam")), sKdv = nd(uye(satis, "kdv"));
  const QString adet = deger::sayiMetni(uye(satis, "adet")).value_or(deger::metinHali(uye(satis, "adet")));
  const QString satisAlt = json::dogruMu(o, "kdvHaric")
                               ? adet + QStringLiteral(" firma · matrah ") + para::metin(sToplam - sKdv) +
                                     QStringLiteral(" · KDV dahil ") + para::metin(sToplam)
                               : adet + QStringLiteral(" satış · KDV dahil ") + para::metin(sToplam) +
                                     QStringLiteral(" · matrah ") + para::metin(sToplam - sKdv);
  auto *oranSatiri = new QWidget;
  auto *oh = new QHBoxLayout(oranSatiri);
  oh->setContentsMargins(0, 4, 0, 0);
  oh->setSpacing(4);
  oh->addWidget(skYazi(QStringLiteral("Satış KDV oranı %"), ogeler::Rol::metin,
                       QStringLiteral("font-size:12px;"), oranSatiri));
  auto *oran = skAlan(QString(), 50, 0, QStringLiteral("oran"), oranSatiri);
  oran->setStyleSheet(QStringLiteral("font-size:12px;"));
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
  const double odenecek = nd(uye(o, "odenecek"));
  auto *kartlar = new QWidget(this);
  auto *kh = new QHBoxLayout(kartlar);
  kh->setContentsMargins(0, 0, 0, 0);
  kh->setSpacing(12);
  for (QWidget *k :
       {vergiKart(QStringLiteral("Satış — kesilecek faturalar"), sKdv, std::nullopt, QStringLiteral(" KDV"),
                  satisAlt, oranSatiri, kartlar),
        vergiKart(QStringLiteral("Gelen fiş / faturalar — indirilecek"), nd(uye(gelen, "kdv")), std::nullopt,
                  QStringLiteral(" KDV"),
                  deger::metinHali(n(uye(gelen, "adet"))) + QStringLiteral(" belge · toplam ") +
                      para::metin(nd(uye(gelen, "toplam"))),
                  nullptr, kartlar),
        vergiKart(odenecek >= 0 ? QStringLiteral("Ödenecek KDV") : QStringLiteral("Devreden KDV"),
                  std::abs(odenecek), odenecek >= 0 ? ogeler::Rol::hata : ogeler::Rol::basari, QString(),
                  QStringLiteral("satış KDV − indirilecek KDV (tahmini; kesin hesap muhasebecide)"), nullptr,
                  kartlar)}) {
    k->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    kh->addWidget(k, 1);
  }
  duzen_->addWidget(kartlar);

  const Json &faturalar = json::liste(uye(o, "faturalar"));
  if (!faturalar.empty()) {
    duzen_->addWidget(skYazi(QStringLiteral("Kesilecek faturalar (firmalara)"), ogeler::Rol::metin,
                             QStringLiteral("font-weight:600;"), this));
    QList<QStringList> r;
    for (const Json &f : faturalar)
      r << QStringList{deger::metinHali(uye(f, "firma")), para::metin(nd(uye(f, "matrah"))),
                       para::metin(nd(uye(f, "kdv"))), para::metin(nd(uye(f, "toplam")))};
    duzen_->addWidget(tablo(
        QStringLiteral("faturalar"),
        {QStringLiteral("Firma"), QStringLiteral("Matrah"), QStringLiteral("KDV"), QStringLiteral("Toplam")},
        r, std::nullopt, this));
  }
  const Json &aylar = json::liste(uye(o, "aylar"));
  if (!aylar.empty()) {
    QList<QStringList> r;
    for (const Json &a : aylar) {
      const QString ay = json::metin(uye(a, "ay"));
      r << QStringList{ayAdi(ay.mid(5, 2).toInt()) + QLatin1Char(' ') + ay.left(4),
                       para::metin(nd(uye(a, "satis"))), para::metin(nd(uye(a, "satisKdv"))),
                       para::metin(nd(uye(a, "gelenKdv"))),
                       para::metin(nd(uye(a, "satisKdv")) - nd(uye(a, "gelenKdv")))};
    }
    duzen_->addWidget(
        tablo(QStringLiteral("aylar"),
              {QStringLiteral("Ay"), QStringLiteral("Satış (KDV dahil)"), QStringLiteral("Satış KDV"),
               QStringLiteral("İndirilecek KDV"), QStringLiteral("Fark")},
              r,
              QStringList{QStringLiteral("Toplam"), para::metin(sToplam), para::metin(sKdv),
                          para::metin(nd(uye(gelen, "kdv"))), para::metin(odenecek)},
              this));
  }
  const Json &belgeler = json::liste(uye(o, "belgeler"));
  duzen_->addWidget(
      skYazi(QStringLiteral("Gelen fiş ve faturalar (") + QString::number(belgeler.size()) + QLatin1Char(')'),
             ogeler::Rol::metin, QStringLiteral("font-weight:600;"), this));
  if (!belgeler.empty()) {
    QList<QStringList> r;
    for (const Json &b : belgeler) {
      const Json &kimden = uye(b, "kimden"), &no = uye(b, "belgeNo"), &kdv = uye(b, "kdv");
      const QString tur = json::metin(uye(b, "tur")) == QLatin1String("fatura")
                              ? QStringLiteral("Esnaf faturası")
                              : json::metinMi(uye(b, "kategori")).value_or(QStringLiteral("Gider"));
      r << QStringList{trTarih(json::metin(uye(b, "tarih"))),
                       kimden.is_null() ? QStringLiteral("—") : deger::metinHali(kimden),
                       no.is_null() ? QStringLiteral("—") : deger::metinHali(no),
                       tur,
                       para::metin(nd(uye(b, "tutar"))),
                       kdv.is_null() ? QStringLiteral("—") : para::metin(nd(kdv))};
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
