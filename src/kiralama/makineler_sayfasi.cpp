#include "kiralama/makineler_sayfasi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStringListModel>
#include <QVBoxLayout>

#include "kiralama/demirbas_ortak.h"
#include "kiralama/kiralama_arka.h"
#include "ortak/isletme_ayar/makine_veri_yeri_notu.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_capasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "veri/sube_kayitlari.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using stok_ortak::sN;

namespace stok_makineler {

using demirbas::degerMetni;

namespace {

const QList<QPair<QString, QString>> &durumlar() {
  static const QList<QPair<QString, QString>> l = {{QStringLiteral("calisiyor"), QStringLiteral("Çalışıyor")},
                                                   {QStringLiteral("bakimda"), QStringLiteral("Bakımda")},
                                                   {QStringLiteral("arizali"), QStringLiteral("Arızalı")},
                                                   {QStringLiteral("hurda"), QStringLiteral("Hurda")}};
  return l;
}

const QList<QPair<QString, QString>> &kayitTurleri() {
  static const QList<QPair<QString, QString>> l = {
      {QStringLiteral("bakim"), QStringLiteral("Bakım")},
      {QStringLiteral("ariza"), QStringLiteral("Arıza")},
      {QStringLiteral("parca"), QStringLiteral("Parça")},
      {QStringLiteral("temizlik"), QStringLiteral("Temizlik")},
      {QStringLiteral("kalibrasyon"), QStringLiteral("Kalibrasyon")},
      {QStringLiteral("diger"), QStringLiteral("Diğer")}};
  return l;
}

const char *const ayAdlari[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};

}  // namespace

QString hataMetni(const QString &metin) {
  static const QRegularExpression kod(QStringLiteral(R"(^[^\r\n]*?MAKINE:\s*)"));
  QString t = metin;
  t.remove(kod);
  return t;
}

QString hata(std::exception_ptr h) { return hataMetni(paketler::hataMetni(h)); }

QString tarih(const Json &deger) {
  const QString t = degerMetni(deger);
  if (t.size() < 10) return QStringLiteral("—");
  return stok_ortak::trTarih(t.left(10));
}

QString durumEtiketi(const QString &durum) {
  for (const auto &[k, e] : durumlar())
    if (k == durum) return e;
  return durum;
}

QString turEtiketi(const QString &tur) {
  for (const auto &[k, e] : kayitTurleri())
    if (k == tur) return e;
  return tur;
}

QStringList aylar(const QDate &bugun) {
  QStringList l;
  const QDate ilk(bugun.year(), bugun.month(), 1);
  for (int i = 0; i < 24; ++i) l << stok_ortak::gunMetni(ilk.addMonths(-i)).left(7);
  return l;
}

QString ayEtiketi(const QString &ay) {
  const int no = ay.mid(5, 2).toInt();
  if (no < 1 || no > 12) return ay;
  return QString::fromUtf8(ayAdlari[no - 1]) + QLatin1Char(' ') + ay.left(4);
}

bool sektorUstu(const Json &satir) {
  const Json &s = json::uye(satir, "sektor");
  if (!s.is_object()) return false;
  return sN(json::uye(satir, "ariza")) > 1.5 * sN(json::uye(s, "ariza"));
}

QString digerGider(const Json &satir) {
  double t = 0;
  const Json &turler = json::harita(json::uye(satir, "turler"));
  for (auto it = turler.begin(); it != turler.end(); ++it)
    if (it.key() != "bakim" && it.key() != "ariza") t += sN(it.value());
  return t == 0 ? QStringLiteral("—") : para::tlYazi(t);
}

QString bakimSatiri(const Json &mk) {
  QString s;
  if (sN(json::uye(mk, "bakimGun")) == 0)
    s = QStringLiteral("Bakım aralığı girilmedi");
  else
    s = QStringLiteral("Bakım her ") + degerMetni(mk, "bakimGun") + QStringLiteral(" gün · son ") +
        tarih(json::uye(mk, "sonBakim")) + QStringLiteral(" · sonraki ") +
        tarih(json::uye(mk, "sonrakiBakim"));
  if (!json::uye(mk, "garanti").is_null())
    s += QStringLiteral(" · garanti ") + tarih(json::uye(mk, "garanti"));
  return s;
}

}  // namespace stok_makineler

using stok_makineler::ayEtiketi;
using stok_makineler::aylar;
using stok_makineler::bakimSatiri;
using stok_makineler::digerGider;
using stok_makineler::durumEtiketi;
using stok_makineler::sektorUstu;
using stok_makineler::tarih;
using stok_makineler::turEtiketi;

namespace {

const Json makineBosListe = Json::array();

// The machines' calls.
DemirbasSayfasi::Tur makineTuru() {
  DemirbasSayfasi::Tur t;
  t.liste = [](QString kod) { return kiralama_arka::makinelerim(std::move(kod)); };
  t.sil = [](QString kod, qint64 id) { return kiralama_arka::makineSil(std::move(kod), id); };
  t.kayitlar = [](QString kod, qint64 makine) {
    return kiralama_arka::makineKayitlari(std::move(kod), makine, 730);
  };
  t.kayitSil = [](QString kod, qint64 kayit) { return kiralama_arka::makineKaydiSil(std::move(kod), kayit); };
  t.rapor = [](QString kod, QString ay) {
    return kiralama_arka::makineRaporu(std::move(kod), std::move(ay));
  };
  t.hataYazisi = &stok_makineler::hata;
  return t;
}

const QStringList metinAnahtarlari = {QStringLiteral("ad"),           QStringLiteral("tur"),
                                      QStringLiteral("yer"),          QStringLiteral("marka"),
                                      QStringLiteral("model"),        QStringLiteral("seriNo"),
                                      QStringLiteral("alisBedeli"),   QStringLiteral("bakimGun"),
                                      QStringLiteral("urunGruplari"), QStringLiteral("notu")};
const QStringList degerAnahtarlari = {QStringLiteral("alisTarihi"), QStringLiteral("garanti"),
                                      QStringLiteral("sonBakim"), QStringLiteral("sorumluId"),
                                      QStringLiteral("durum")};

// A stadium-shaped pill.
QPushButton *makineHapi(const QString &etiket, bool secili, std::function<void()> dokun, bool kucuk,
                        QWidget *ust) {
  auto *b = new QPushButton(etiket, ust);
  ogeler::rol(b, secili ? ogeler::Rol::birincil : ogeler::Rol::zemin,
              kucuk ? QStringLiteral("QPushButton{font-size:12px;padding:2px 10px;border-radius:10px;}")
                    : QStringLiteral("QPushButton{font-size:14px;padding:4px 12px;border-radius:14px;}"));
  QObject::connect(b, &QPushButton::clicked, b, [dokun] { dokun(); });
  return b;
}

}  // namespace

MakinelerSayfasi::MakinelerSayfasi(Isletme isletme, QWidget *ust)
    : DemirbasSayfasi(std::move(isletme), makineTuru(), ust) {
  const demirbas::Iskelet is = demirbas::iskelet(this, QStringLiteral("makineler"));
  QWidget *icerik = is.icerik;
  QVBoxLayout *y = is.duzen;
  hataSeridi_ = is.hata;
  bilgiSeridi_ = is.bilgi;
  auto *eylemler = new QWidget(icerik);
  auto *ey = new ogeler::AkisDuzeni(eylemler, 8);
  auto *ekle = stok_ortak::kucukDugme(
      QStringLiteral("+ Makine ekle"), [this] { formAc(); }, true, std::nullopt, eylemler);
  ekle->setObjectName(QStringLiteral("makineEkle"));
  ey->addWidget(ekle);
  auto *rapor = stok_ortak::kucukDugme(
      QStringLiteral("Aylık rapor"),
      [this] {
        if (rapor_) {
          rapor_.reset();
          ciz();
        } else {
          bilesenler::arkada(raporAl(), this);
        }
      },
      false, std::nullopt, eylemler);
  rapor->setObjectName(QStringLiteral("aylikRapor"));
  ey->addWidget(rapor);
  auto *kiyas = stok_ortak::kucukDugme(
      QStringLiteral("Kıyas"), [this] { bilesenler::arkada(kiyasAl(), this); }, false, std::nullopt,
      eylemler);
  kiyas->setObjectName(QStringLiteral("kiyas"));
  ey->addWidget(kiyas);
  ey->addWidget(demirbas::yazi(QStringLiteral("Kayıtlar sunucuda (eşleme açık) · "), ogeler::Rol::ikincil,
                               QStringLiteral("font-size:12px;"), eylemler));
  auto *veriYeri = stok_ortak::baglanti(
      QStringLiteral("Veri yeri"),
      [] {
        panel::panelSayfasi().ayarla(Sayfa::ayarlar);
        ayarlar::ayarCapasi().ayarla(QStringLiteral("veri-yeri"));
      },
      12, ogeler::Rol::sonukBaglanti, eylemler);
  veriYeri->setObjectName(QStringLiteral("veriYeri"));
  ey->addWidget(veriYeri);
  y->addWidget(eylemler);
  govde_ = demirbas::govde(is, &govdeDuzeni_);

  oneriler_ = new QStringListModel(this);
  tamamlayici_ = new QCompleter(oneriler_, this);
  tamamlayici_->setCaseSensitivity(Qt::CaseInsensitive);
  tamamlayici_->setFilterMode(Qt::MatchContains);
  tamamlayici_->setMaxVisibleItems(8);
  connect(tamamlayici_, qOverload<const QString &>(&QCompleter::activated), this,
          [this](const QString &t) { katalogdanSec(t); });

  for (const QString &a : {QStringLiteral("tutar"), QStringLiteral("servis"), QStringLiteral("durusDk"),
                           QStringLiteral("aciklama")}) {
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("kayit_") + a);
    e->hide();
    kayitMetin_ << qMakePair(a, e);
  }
  ciz();
  bilesenler::arkada(yukle(), this);
  bilesenler::arkada(calisanlariOku(), this);
  bilesenler::arkada(katalogOku(), this);
}

MakinelerSayfasi::~MakinelerSayfasi() = default;

void MakinelerSayfasi::formDegeriAyarla(const QString &anahtar, const QString &deger) {
  formDeger_[anahtar] = deger;
  ciz();
}

QStringList MakinelerSayfasi::turOnerileri() const {
  QStringList l;
  for (const Json &k : json::liste(katalog_))
    if (const QString t = demirbas::degerMetni(k, "tur"); !t.isEmpty() && !l.contains(t)) l << t;
  for (const Json &k : json::liste(liste_ ? *liste_ : makineBosListe))
    if (const QString t = demirbas::degerMetni(k, "tur"); !t.isEmpty() && !l.contains(t)) l << t;
  return l;
}

// ---------------------------------------------------------------- reads

QCoro::Task<> MakinelerSayfasi::calisanlariOku() {
  QPointer<MakinelerSayfasi> ben(this);
  Json c;
  try {
    c = co_await sube_kayitlari::calisanlar(isletme_.kod);
  } catch (...) {
    // The responsible choice then offers "Yok" alone.
    co_return;
  }
  if (!ben) co_return;
  const Json &l = c.is_object() ? json::liste(json::uye(c, "calisanlar")) : json::liste(c);
  Json s = Json::array();
  for (const Json &e : l)
    if (e.is_object() && !demirbas::degerMetni(e, "adSoyad").isEmpty() && json::uye(e, "ayrilma").is_null())
      s.push_back(e);
  ben->calisanlar_ = std::move(s);
  ben->ciz();
}

QCoro::Task<> MakinelerSayfasi::katalogOku() {
  QPointer<MakinelerSayfasi> ben(this);
  const QString kod = isletme_.kod;
  std::optional<Json> profil = co_await stok_ortak::isletmeProfili(kod);
  if (!ben) co_return;
  const Json tur = profil ? json::uye(*profil, "profil") : Json(nullptr);
  Json c;
  try {
    c = co_await kiralama_arka::makineKatalogu(tur);
  } catch (...) {
    // Without the catalogue the form offers the machines' own types only.
    co_return;
  }
  if (!ben) co_return;
  ben->katalog_ = demirbas::nesneler(c);
  ben->ciz();
}

// ---------------------------------------------------------------- machine form

void MakinelerSayfasi::formAc(const Json *makine) {
  alanlariKurtar();
  for (const auto &[a, e] : std::as_const(formMetin_)) bilesenler::cikarSonraSil(e);
  formMetin_.clear();
  const Json mk = makine ? *makine : Json::object();
  auto s = [&](const char *ad) { return demirbas::formMetni(json::uye(mk, ad)); };
  formId_ = makine ? kiralama_arka::kimlik(mk) : 0;
  formDeger_.clear();
  formDeger_[QStringLiteral("alisTarihi")] = s("alisTarihi");
  formDeger_[QStringLiteral("garanti")] = s("garanti");
  formDeger_[QStringLiteral("sonBakim")] = s("sonBakim");
  formDeger_[QStringLiteral("sorumluId")] = s("sorumluId");
  const QString durum = demirbas::degerMetni(mk, "durum");
  formDeger_[QStringLiteral("durum")] = durum.isEmpty() ? QStringLiteral("calisiyor") : durum;
  for (const QString &a : metinAnahtarlari) {
    QString t;
    if (a == QLatin1String("urunGruplari")) {
      QStringList g;
      for (const Json &e : json::liste(json::uye(mk, "urunGruplari"))) g << demirbas::degerMetni(e);
      t = g.join(QStringLiteral(", "));
    } else {
      t = s(json::ss(a).c_str());
    }
    auto *e = new QLineEdit(t, this);
    e->setObjectName(QStringLiteral("makine_") + a);
    e->hide();
    formMetin_ << qMakePair(a, e);
  }
  adTurden_ = false;
  connect(alan(QStringLiteral("ad")), &QLineEdit::textEdited, this, [this] { adTurden_ = false; });
  connect(alan(QStringLiteral("tur")), &QLineEdit::textEdited, this,
          [this](const QString &t) { katalogdanSec(t, false); });
  alan(QStringLiteral("tur"))->setCompleter(tamamlayici_);
  bilgi_.clear();
  ciz();
}

void MakinelerSayfasi::katalogdanSec(const QString &tur, bool yaz) {
  if (!formId_) return;
  const Json *giris = nullptr;
  for (const Json &k : json::liste(katalog_))
    if (demirbas::degerMetni(k, "tur") == tur) {
      giris = &k;
      break;
    }
  if (yaz) alan(QStringLiteral("tur"))->setText(tur);
  if (giris) {
    if (alan(QStringLiteral("yer"))->text().isEmpty() && !demirbas::degerMetni(*giris, "yer").isEmpty())
      alan(QStringLiteral("yer"))->setText(demirbas::degerMetni(*giris, "yer"));
    if (alan(QStringLiteral("bakimGun"))->text().isEmpty() &&
        !demirbas::degerMetni(*giris, "bakimGun").isEmpty())
      alan(QStringLiteral("bakimGun"))->setText(demirbas::degerMetni(*giris, "bakimGun"));
  }
  // A name that only the type gave follows the type: typing "Fr" names the
  // machine "Fr", not "F" for good.
  QLineEdit *ad = alan(QStringLiteral("ad"));
  if (ad->text().isEmpty() || adTurden_) {
    ad->setText(tur);
    adTurden_ = true;
  }
  haplariCiz();
}

QWidget *MakinelerSayfasi::metinAlani(const QString &etiket, const QString &anahtar, const QString &ipucu,
                                      bool sayi, QWidget *ust) {
  return demirbas::alanKutusu(alan(anahtar), etiket, ipucu, sayi, ust);
}

QWidget *MakinelerSayfasi::tarihAlani(const QString &etiket, const QString &anahtar, QWidget *ust) {
  auto *t = new stok_ortak::TarihAlani(
      etiket, formDeger_.value(anahtar),
      [this, anahtar](QString gun) {
        formDeger_[anahtar] = gun;
        QMetaObject::invokeMethod(
            this, [this] { ciz(); }, Qt::QueuedConnection);
      },
      true, ust);
  t->setObjectName(QStringLiteral("tarih_") + anahtar);
  return t;
}

void MakinelerSayfasi::haplariCiz() {
  if (!haplar_) return;
  bilesenler::duzeniBosalt(haplar_);
  const QString tur = alan(QStringLiteral("tur")) ? alan(QStringLiteral("tur"))->text() : QString();
  for (const Json &k : json::liste(katalog_)) {
    const QString t = demirbas::degerMetni(k, "tur");
    auto *h = makineHapi(
        t, t == tur, [this, t] { katalogdanSec(t); }, true, nullptr);
    h->setObjectName(QStringLiteral("katalog_") + t);
    haplar_->addWidget(h);
  }
}

QWidget *MakinelerSayfasi::makineFormu() {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(10);
  y->addWidget(demirbas::yazi(*formId_ < 1 ? QStringLiteral("Yeni makine / teçhizat")
                                           : alan(QStringLiteral("ad"))->text() + QStringLiteral(" düzenle"),
                              ogeler::Rol::metin, QStringLiteral("font-weight:600;font-size:15px;"), ic));
  haplar_ = nullptr;
  if (*formId_ == 0 && !json::liste(katalog_).empty()) {
    y->addWidget(demirbas::yazi(
        QStringLiteral("İş kolunuza göre hazır kalemler (dokununca tür, yer ve bakım aralığı dolar):"),
        ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic));
    auto *kutu = bilesenler::kaydirmaAlani(ic);
    kutu->setMaximumHeight(112);
    auto *h = new QWidget(kutu);
    auto *akis = new ogeler::AkisDuzeni(h, 4);
    kutu->setWidget(h);
    y->addWidget(kutu);
    haplar_ = akis;
  }
  QList<QWidget *> alanlar;
  alanlar << metinAlani(QStringLiteral("Ad"), QStringLiteral("ad"), QStringLiteral("ör. Fritöz 1"), false,
                        ic);
  alanlar << metinAlani(QStringLiteral("Tür"), QStringLiteral("tur"), QStringLiteral("Fritöz, Fırın…"), false,
                        ic);
  alanlar << metinAlani(QStringLiteral("Yer"), QStringLiteral("yer"), QStringLiteral("Mutfak, Salon, Depo…"),
                        false, ic);
  alanlar << metinAlani(QStringLiteral("Marka"), QStringLiteral("marka"), QString(), false, ic);
  alanlar << metinAlani(QStringLiteral("Model"), QStringLiteral("model"), QString(), false, ic);
  alanlar << metinAlani(QStringLiteral("Seri no"), QStringLiteral("seriNo"), QString(), false, ic);
  alanlar << tarihAlani(QStringLiteral("Alış tarihi"), QStringLiteral("alisTarihi"), ic);
  alanlar << metinAlani(QStringLiteral("Alış bedeli (TL)"), QStringLiteral("alisBedeli"), QString(), true,
                        ic);
  alanlar << tarihAlani(QStringLiteral("Garanti bitişi"), QStringLiteral("garanti"), ic);
  alanlar << metinAlani(QStringLiteral("Bakım: her … gün"), QStringLiteral("bakimGun"), QStringLiteral("30"),
                        true, ic);
  alanlar << tarihAlani(QStringLiteral("Son bakım"), QStringLiteral("sonBakim"), ic);
  QList<stok_ortak::Secenek> sorumlular{{QString(), QStringLiteral("Yok")}};
  bool sorumluVar = false;
  for (const Json &c : json::liste(calisanlar_)) {
    const QString id = demirbas::degerMetni(c, "id");
    sorumlular << stok_ortak::Secenek(
        id, demirbas::degerMetni(c, "adSoyad") + QStringLiteral(" · ") + demirbas::degerMetni(c, "tur"));
    if (id == formDeger_.value(QStringLiteral("sorumluId"))) sorumluVar = true;
  }
  auto *sorumlu = stok_ortak::etiketliSecim(
      QStringLiteral("Sorumlu"), sorumluVar ? formDeger_.value(QStringLiteral("sorumluId")) : QString(),
      sorumlular, [this](QVariant v) { formDegeriAyarla(QStringLiteral("sorumluId"), v.toString()); }, ic);
  sorumlu->setObjectName(QStringLiteral("sorumlu"));
  alanlar << sorumlu;
  QList<stok_ortak::Secenek> durumSecenekleri;
  bool durumVar = false;
  for (const auto &[k, e] : stok_makineler::durumlar()) {
    durumSecenekleri << stok_ortak::Secenek(k, e);
    if (k == formDeger_.value(QStringLiteral("durum"))) durumVar = true;
  }
  auto *durum = stok_ortak::etiketliSecim(
      QStringLiteral("Durum"),
      durumVar ? formDeger_.value(QStringLiteral("durum")) : QStringLiteral("calisiyor"), durumSecenekleri,
      [this](QVariant v) { formDegeriAyarla(QStringLiteral("durum"), v.toString()); }, ic);
  durum->setObjectName(QStringLiteral("durum"));
  alanlar << durum;
  y->addWidget(stok_ortak::izgara(alanlar, 3, 3, 8, ic));
  y->addWidget(metinAlani(QStringLiteral("Yaptığı iş (ürün grupları, virgülle)"),
                          QStringLiteral("urunGruplari"), QStringLiteral("Patates, Kızartma"), false, ic));
  y->addWidget(metinAlani(QStringLiteral("Not"), QStringLiteral("notu"), QString(), false, ic));
  std::function<void()> siler;
  if (*formId_ > 0) siler = [this] { bilesenler::arkada(sil(), this); };
  y->addLayout(demirbas::formDugmeleri(
      QStringLiteral("makine"), kaydediliyor_, [this] { bilesenler::arkada(kaydet(), this); },
      [this] { formuKapat(); }, QStringLiteral("Makineyi sil"), std::move(siler), ic, &kaydet_));
  return demirbas::kart(ic, QStringLiteral("makineFormu"));
}

QCoro::Task<> MakinelerSayfasi::kaydet() {
  // A second press while the save runs would add the machine twice.
  if (!formId_ || kaydediliyor_) co_return;
  hata_.clear();
  Json v = Json::object();
  for (const QString &a : degerAnahtarlari) v[json::ss(a)] = json::ss(formDeger_.value(a));
  for (const auto &[a, e] : std::as_const(formMetin_)) v[json::ss(a)] = json::ss(e->text());
  QString bedel = alan(QStringLiteral("alisBedeli"))->text();
  bedel.replace(QLatin1Char(','), QLatin1Char('.'));
  v["alisBedeli"] = json::ss(bedel);
  Json gruplar = Json::array();
  for (const QString &g : alan(QStringLiteral("urunGruplari"))->text().split(QLatin1Char(',')))
    if (!g.trimmed().isEmpty()) gruplar.push_back(json::ss(g.trimmed()));
  v["urunGruplari"] = std::move(gruplar);
  auto is = kiralama_arka::makineKaydet(isletme_.kod, *formId_, v);
  co_await formdakiniKaydet(std::move(is), QStringLiteral("Makine kaydedildi."));
}

// ---------------------------------------------------------------- records

void MakinelerSayfasi::kayitAc(const Json &makine) {
  kayitMakine_ = makine;
  kayitTur_ = QStringLiteral("bakim");
  kayitTarih_.clear();
  onarildi_ = false;
  for (const auto &[a, e] : std::as_const(kayitMetin_)) e->clear();
  bilgi_.clear();
  ciz();
}

void MakinelerSayfasi::kayitTuruSec(const QString &tur) {
  kayitTur_ = tur;
  ciz();
}

QWidget *MakinelerSayfasi::kayitFormu() {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(10);
  y->addWidget(demirbas::yazi(demirbas::degerMetni(*kayitMakine_, "ad") + QStringLiteral(" · kayıt ekle"),
                              ogeler::Rol::metin, QStringLiteral("font-weight:600;font-size:15px;"), ic));
  auto *turler = new QWidget(ic);
  auto *ak = new ogeler::AkisDuzeni(turler, 4);
  for (const auto &[k, e] : stok_makineler::kayitTurleri()) {
    const QString anahtar = k;
    auto *h = makineHapi(
        e, k == kayitTur_, [this, anahtar] { kayitTuruSec(anahtar); }, false, turler);
    h->setObjectName(QStringLiteral("kayitTuru_") + k);
    ak->addWidget(h);
  }
  y->addWidget(turler);
  auto *tarih = new stok_ortak::TarihAlani(
      QStringLiteral("Tarih"),
      kayitTarih_.isEmpty() ? stok_ortak::gunMetni(QDate::currentDate()) : kayitTarih_,
      [this](QString gun) {
        kayitTarih_ = gun;
        QMetaObject::invokeMethod(
            this, [this] { ciz(); }, Qt::QueuedConnection);
      },
      false, ic);
  auto kutu = [&](const QString &etiket, const QString &anahtar, const QString &ipucu, bool sayi) {
    return demirbas::alanKutusu(kayitAlani(anahtar), etiket, ipucu, sayi, ic);
  };
  y->addWidget(stok_ortak::izgara(
      {tarih, kutu(QStringLiteral("Tutar (TL)"), QStringLiteral("tutar"), QString(), true),
       kutu(QStringLiteral("Servis / kim yaptı"), QStringLiteral("servis"), QString(), false),
       kutu(QStringLiteral("Duruş (dk)"), QStringLiteral("durusDk"), QStringLiteral("çalışmadığı süre"),
            true)},
      4, 4, 8, ic));
  if (kayitTur_ == QLatin1String("ariza")) {
    auto *k = new QCheckBox(QStringLiteral("Onarıldı, makine yeniden çalışıyor"), ic);
    k->setObjectName(QStringLiteral("onarildi"));
    k->setChecked(onarildi_);
    connect(k, &QCheckBox::toggled, this, [this](bool b) { onarildi_ = b; });
    y->addWidget(k);
  }
  y->addWidget(kutu(QStringLiteral("Açıklama"), QStringLiteral("aciklama"),
                    kayitTur_ == QLatin1String("ariza") ? QStringLiteral("ör. termostat bozuldu")
                                                        : QStringLiteral("ör. yağ değişimi, filtre"),
                    false));
  y->addLayout(demirbas::formDugmeleri(
      QStringLiteral("kayit"), kayitKaydediliyor_, [this] { bilesenler::arkada(kayitKaydet(), this); },
      [this] {
        alanlariKurtar();
        kayitMakine_.reset();
        ciz();
      },
      QString(), {}, ic, &kayitKaydet_));
  return demirbas::kart(ic, QStringLiteral("kayitFormu"));
}

QCoro::Task<> MakinelerSayfasi::kayitKaydet() {
  // A second press while the save runs would book the expense twice.
  if (!kayitMakine_ || kayitKaydediliyor_) co_return;
  QPointer<MakinelerSayfasi> ben(this);
  hata_.clear();
  const Json makine = *kayitMakine_;
  Json v = Json::object();
  v["tur"] = json::ss(kayitTur_);
  v["tarih"] = json::ss(kayitTarih_.isEmpty() ? stok_ortak::gunMetni(QDate::currentDate()) : kayitTarih_);
  QString tutar = kayitAlani(QStringLiteral("tutar"))->text();
  tutar.replace(QLatin1Char(','), QLatin1Char('.'));
  v["tutar"] = json::ss(tutar);
  v["servis"] = json::ss(kayitAlani(QStringLiteral("servis"))->text());
  v["durusDk"] = json::ss(kayitAlani(QStringLiteral("durusDk"))->text());
  v["aciklama"] = json::ss(kayitAlani(QStringLiteral("aciklama"))->text());
  v["onarildi"] = onarildi_;
  const QString tutarMetni = kayitAlani(QStringLiteral("tutar"))->text().trimmed();
  const QString tur = kayitTur_;
  auto is = kiralama_arka::makineKaydiEkle(isletme_.kod, json::uye(makine, "id"), v);
  const std::optional<Json> c = co_await cagir(std::move(is), &MakinelerSayfasi::kayitKaydediliyor_);
  if (!c) co_return;
  QString t = tutarMetni;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool tamam = false;
  const double miktar = t.isEmpty() ? 0 : t.toDouble(&tamam);
  ben->bilgi_ = turEtiketi(tur) + QStringLiteral(" kaydedildi") +
                ((tamam && miktar > 0) ? QStringLiteral("; muhasebeye gider yazıldı.") : QStringLiteral("."));
  ben->alanlariKurtar();
  ben->kayitMakine_.reset();
  ben->ciz();
  co_await ben->yukle();
  if (!ben) co_return;
  const qint64 id = kiralama_arka::kimlik(makine);
  if (ben->gecmisId_ && *ben->gecmisId_ == id) co_await ben->kayitlariOku(id);
}

// ---------------------------------------------------------------- report, comparison

QCoro::Task<> MakinelerSayfasi::kiyasAl() {
  if (kiyas_) {
    kiyas_.reset();
    ciz();
    co_return;
  }
  auto is = kiralama_arka::makineKiyasi(isletme_.kod);
  co_await listeOku(std::move(is), &kiyas_);
}

QWidget *MakinelerSayfasi::raporKarti() {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->addLayout(demirbas::raporUstu(
      raporAy_,
      [this](const QString &ay) {
        raporAy_ = ay;
        bilesenler::arkada(raporAl(raporAy_), this);
      },
      QStringLiteral("raporAyi"),
      [this] {
        rapor_.reset();
        QMetaObject::invokeMethod(
            this, [this] { ciz(); }, Qt::QueuedConnection);
      },
      ic));
  const auto baslik = demirbas::baslikHucresi;
  y->addWidget(demirbas::raporSatiri({{baslik(QStringLiteral("Makine")), 2},
                                      {baslik(QStringLiteral("Arıza")), 1},
                                      {baslik(QStringLiteral("Duruş")), 1},
                                      {baslik(QStringLiteral("Bakım")), 1},
                                      {baslik(QStringLiteral("Arıza gideri")), 1},
                                      {baslik(QStringLiteral("Diğer")), 1},
                                      {baslik(QStringLiteral("Toplam")), 1}}));
  for (const Json &r : json::liste(*rapor_)) {
    const Json &turler = json::uye(r, "turler");
    auto tl = [&](const char *ad) {
      const Json &d = json::uye(turler, ad);
      return d.is_null() ? QStringLiteral("—") : para::tlYazi(sN(d));
    };
    auto hucre = [](const QString &t, const QString &olcu = QStringLiteral("font-size:13px;")) {
      return demirbas::yazi(t, ogeler::Rol::metin, olcu);
    };
    const QString ariza = demirbas::degerMetni(r, "ariza");
    auto *w = demirbas::raporSatiri(
        {{hucre(demirbas::degerMetni(r, "ad"), QStringLiteral("font-size:13px;font-weight:500;")), 2},
         {hucre(ariza.isEmpty() ? QStringLiteral("0") : ariza), 1},
         {hucre(sN(json::uye(r, "durusDk")) == 0
                    ? QStringLiteral("—")
                    : demirbas::degerMetni(r, "durusDk") + QStringLiteral(" dk")),
          1},
         {hucre(tl("bakim")), 1},
         {hucre(tl("ariza")), 1},
         {hucre(digerGider(r)), 1},
         {hucre(para::tlYazi(sN(json::uye(r, "toplam"))), QStringLiteral("font-size:13px;font-weight:600;")),
          1}},
        QStringLiteral("raporSatiri"));
    y->addWidget(w);
  }
  return demirbas::kart(ic, QStringLiteral("raporKarti"));
}

QWidget *MakinelerSayfasi::kiyasKarti() {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  auto *ust = new QHBoxLayout;
  ust->addWidget(
      demirbas::yazi(QStringLiteral("Kıyas "), ogeler::Rol::metin, QStringLiteral("font-weight:600;"), ic));
  auto *not_ =
      demirbas::yazi(QStringLiteral("(son 180 gün; aynı türdekiler alt alta, sistemdeki aynı tür makinelerin "
                                    "ortalaması en az 5 makine olunca)"),
                     ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic);
  ust->addWidget(not_, 1);
  y->addLayout(ust);
  const auto baslik = demirbas::baslikHucresi;
  y->addWidget(demirbas::raporSatiri({{baslik(QStringLiteral("Tür")), 1},
                                      {baslik(QStringLiteral("Makine")), 2},
                                      {baslik(QStringLiteral("Arıza")), 1},
                                      {baslik(QStringLiteral("Duruş")), 1},
                                      {baslik(QStringLiteral("Gider")), 1},
                                      {baslik(QStringLiteral("Sektör ort. arıza / gider")), 2}}));
  for (const Json &r : json::liste(*kiyas_)) {
    QString ad = demirbas::degerMetni(r, "ad");
    if (!demirbas::degerMetni(r, "marka").isEmpty())
      ad += QStringLiteral(" (") + demirbas::degerMetni(r, "marka") + QLatin1Char(')');
    const QString ariza = demirbas::degerMetni(r, "ariza");
    const bool ustunde = sektorUstu(r);
    auto *arizaEtiketi = demirbas::yazi(
        ariza.isEmpty() ? QStringLiteral("0") : ariza, ustunde ? ogeler::Rol::hataKoyu : ogeler::Rol::metin,
        ustunde ? QStringLiteral("font-size:13px;font-weight:600;") : QStringLiteral("font-size:13px;"));
    arizaEtiketi->setObjectName(ustunde ? QStringLiteral("sektorUstu") : QStringLiteral("ariza"));
    const Json &s = json::uye(r, "sektor");
    const QString sektor = s.is_object()
                               ? demirbas::degerMetni(s, "ariza") + QStringLiteral(" / ") +
                                     para::tlYazi(sN(json::uye(s, "gider"))) + QStringLiteral(" (") +
                                     demirbas::degerMetni(s, "makine") + QStringLiteral(" makine)")
                               : QStringLiteral("—");
    auto hucre = [](const QString &t, const QString &olcu = QStringLiteral("font-size:13px;")) {
      return demirbas::yazi(t, ogeler::Rol::metin, olcu);
    };
    auto *w = demirbas::raporSatiri({{hucre(demirbas::degerMetni(r, "tur")), 1},
                                     {hucre(ad, QStringLiteral("font-size:13px;font-weight:500;")), 2},
                                     {arizaEtiketi, 1},
                                     {hucre(sN(json::uye(r, "durusDk")) == 0
                                                ? QStringLiteral("—")
                                                : demirbas::degerMetni(r, "durusDk") + QStringLiteral(" dk")),
                                      1},
                                     {hucre(para::tlYazi(sN(json::uye(r, "gider")))), 1},
                                     {hucre(sektor), 2}},
                                    QStringLiteral("kiyasSatiri"));
    y->addWidget(w);
  }
  return demirbas::kart(ic, QStringLiteral("kiyasKarti"));
}

// ---------------------------------------------------------------- drawing

QWidget *MakinelerSayfasi::makineKarti(const Json &mk) {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  auto *ust = new QHBoxLayout;
  auto *sol = new QVBoxLayout;
  sol->addWidget(demirbas::yazi(demirbas::degerMetni(mk, "ad"), ogeler::Rol::metin,
                                QStringLiteral("font-size:18px;font-weight:700;"), ic));
  QStringList parca;
  for (const char *a : {"tur", "marka", "model"})
    if (!demirbas::degerMetni(mk, a).isEmpty()) parca << demirbas::degerMetni(mk, a);
  QString alt = parca.join(QStringLiteral(" · "));
  if (!json::uye(mk, "yer").is_null()) alt += QStringLiteral(" · ") + demirbas::degerMetni(mk, "yer");
  if (!json::uye(mk, "sorumluAd").is_null())
    alt += QStringLiteral(" · ") + demirbas::degerMetni(mk, "sorumluAd");
  sol->addWidget(demirbas::yazi(alt, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), ic));
  QStringList gruplar;
  for (const Json &g : json::liste(json::uye(mk, "urunGruplari"))) gruplar << demirbas::degerMetni(g);
  if (!gruplar.isEmpty())
    sol->addWidget(demirbas::yazi(QStringLiteral("İş: ") + gruplar.join(QStringLiteral(", ")),
                                  ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic));
  ust->addLayout(sol, 1);
  const QString durum = demirbas::degerMetni(mk, "durum");
  const bool calisiyor = durum == QLatin1String("calisiyor"), arizali = durum == QLatin1String("arizali");
  auto *rozet = demirbas::durumRozeti(durumEtiketi(durum), calisiyor, arizali, ic);
  rozet->setObjectName(QStringLiteral("makineDurumu"));
  ust->addWidget(rozet, 0, Qt::AlignTop);
  y->addLayout(ust);
  auto kutucuk = [&](const QString &etiket, const QString &deger, const QString &alt3) {
    auto *k = new QWidget;
    auto *ky = new QVBoxLayout(k);
    ky->setContentsMargins(6, 6, 6, 6);
    ky->setSpacing(2);
    for (auto *l : {demirbas::yazi(etiket, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")),
                    demirbas::yazi(deger, ogeler::Rol::metin, QStringLiteral("font-weight:600;"))}) {
      l->setAlignment(Qt::AlignCenter);
      ky->addWidget(l);
    }
    if (!alt3.isEmpty()) {
      auto *l = demirbas::yazi(alt3, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
      l->setAlignment(Qt::AlignCenter);
      ky->addWidget(l);
    }
    auto *c = new stok_ortak::SKart(k, QMargins(0, 0, 0, 0), ogeler::Rol::zemin);
    return static_cast<QWidget *>(c);
  };
  auto *kutular = new QHBoxLayout;
  kutular->setSpacing(8);
  const QString ariza = demirbas::degerMetni(mk, "ariza90");
  kutular->addWidget(
      kutucuk(QStringLiteral("Arıza (90 g)"), ariza.isEmpty() ? QStringLiteral("0") : ariza,
              sN(json::uye(mk, "ortDurusDk")) == 0
                  ? QString()
                  : QStringLiteral("ort. ") + demirbas::degerMetni(mk, "ortDurusDk") + QStringLiteral(" dk")),
      1);
  kutular->addWidget(
      kutucuk(QStringLiteral("Son 30 gün"), para::tlYazi(sN(json::uye(mk, "son30Gun"))), QString()), 1);
  kutular->addWidget(
      kutucuk(QStringLiteral("Toplam gider"), para::tlYazi(sN(json::uye(mk, "toplamGider"))), QString()), 1);
  kutular->addWidget(
      kutucuk(QStringLiteral("Sahip olma"), para::tlYazi(sN(json::uye(mk, "sahipOlma"))),
              json::uye(mk, "yasAy").is_null() ? QString()
                                               : demirbas::degerMetni(mk, "yasAy") + QStringLiteral(" ay")),
      1);
  y->addLayout(kutular);
  auto *bakim = demirbas::yazi(bakimSatiri(mk), ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic);
  bakim->setObjectName(QStringLiteral("bakimSatiri"));
  y->addWidget(bakim);
  demirbas::kartUyarilari(y, mk, ic);
  const Json kopya = mk;
  const qint64 id = kiralama_arka::kimlik(mk);
  const bool acik = gecmisId_ && *gecmisId_ == id;
  y->addWidget(demirbas::kartDugmeleri(
      QStringLiteral("+ Bakım / arıza"), [this, kopya] { kayitAc(kopya); }, QStringLiteral("makineDuzenle"),
      [this, kopya] { formAc(&kopya); }, acik ? QStringLiteral("Geçmişi kapat") : QStringLiteral("Geçmiş"),
      QStringLiteral("gecmis"), [this, kopya] { bilesenler::arkada(kayitlariAc(kopya), this); }, ic));
  if (acik) {
    QList<QWidget *> satirlar;
    for (const Json &r : json::liste(gecmis_)) {
      auto *w = new QWidget;
      auto *h = new QHBoxLayout(w);
      h->setContentsMargins(0, 0, 0, 0);
      const QString tur = demirbas::degerMetni(r, "tur");
      h->addWidget(demirbas::yazi(turEtiketi(tur),
                                  tur == QLatin1String("ariza") ? ogeler::Rol::hataKoyu : ogeler::Rol::metin,
                                  QStringLiteral("font-size:12px;font-weight:600;"), w));
      QStringList parcalar{tarih(json::uye(r, "tarih"))};
      if (!json::uye(r, "tutar").is_null()) parcalar << para::tlYazi(sN(json::uye(r, "tutar")));
      if (!json::uye(r, "durusDk").is_null())
        parcalar << demirbas::degerMetni(r, "durusDk") + QStringLiteral(" dk duruş");
      auto *bilgi = demirbas::yazi(parcalar.join(QStringLiteral(" · ")), ogeler::Rol::metin,
                                   QStringLiteral("font-size:12px;"), w);
      bilgi->setObjectName(QStringLiteral("kayitBilgisi"));
      h->addWidget(bilgi);
      QStringList ekBilgi;
      for (const char *a : {"servis", "aciklama"})
        if (!demirbas::degerMetni(r, a).isEmpty()) ekBilgi << demirbas::degerMetni(r, a);
      if (!ekBilgi.isEmpty())
        h->addWidget(demirbas::yazi(ekBilgi.join(QStringLiteral(" · ")), ogeler::Rol::ikincil,
                                    QStringLiteral("font-size:12px;"), w));
      h->addStretch();
      const qint64 kayitId = kiralama_arka::kimlik(r);
      h->addWidget(
          demirbas::silBaglantisi([this, kayitId, id] { bilesenler::arkada(kayitSil(kayitId, id), this); },
                                  ogeler::Rol::hataKoyu, w));
      satirlar << w;
    }
    y->addWidget(demirbas::kayitKutusu(satirlar, true, QStringLiteral("gecmisKutusu"), ic));
  }
  return demirbas::kart(ic, QStringLiteral("makineKarti"));
}

void MakinelerSayfasi::ciz() {
  seritleriYaz();
  // Keep the focus where the user types.
  QWidget *odak = QApplication::focusWidget();
  alanlariKurtar();
  haplar_ = nullptr;
  bilesenler::duzeniBosalt(govdeDuzeni_);
  if (QWidget *u =
          demirbas::uyarilar(liste_ ? *liste_ : makineBosListe, "ad", QStringLiteral("uyariSeridi"), 4))
    govdeDuzeni_->addWidget(u);
  if (formId_) govdeDuzeni_->addWidget(makineFormu());
  if (kayitMakine_) govdeDuzeni_->addWidget(kayitFormu());
  if (rapor_) govdeDuzeni_->addWidget(raporKarti());
  if (kiyas_) govdeDuzeni_->addWidget(kiyasKarti());
  if (!liste_) govdeDuzeni_->addWidget(okumaDurumu());
  if (liste_ && json::liste(*liste_).empty() && !formId_) {
    govdeDuzeni_->addWidget(
        demirbas::yazi(QStringLiteral("Henüz makine eklenmedi. \"+ Makine ekle\" ile başlayın; iş "
                                      "kolunuza göre hazır kalemler çıkar."),
                       ogeler::Rol::ikincil, QStringLiteral("font-size:13px;")));
    govdeDuzeni_->addWidget(new MakineVeriYeriNotu);
  }
  if (liste_ && !json::liste(*liste_).empty()) {
    QList<QWidget *> kartlar;
    for (const Json &mk : json::liste(*liste_)) kartlar << makineKarti(mk);
    govdeDuzeni_->addWidget(stok_ortak::izgara(kartlar, 2, 2, 12));
  }
  haplariCiz();
  oneriler_->setStringList(turOnerileri());
  if (odak && (alan(QStringLiteral("tur")) == odak || alan(QStringLiteral("ad")) == odak)) odak->setFocus();
}
