#include "raporlar/calisan_gecmisi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "raporlar/isletme_gecmis_mesai.h"
#include "tema/tema.h"
#include "veri/havuz.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace calisan_gecmisi {

QString no(const Json &satir) { return deger::yazi(satir, "no"); }

double tutar(const Json &satir, const char *anahtar) {
  return json::gercek(json::uye(satir, anahtar), 0, json::Metinden::Evet);
}

QStringList turler(const QList<Json> &satirlar) {
  QStringList t;
  for (const Json &s : satirlar) {
    const QString k = havuz::str(s, "tur");
    if (!t.contains(k)) t << k;
  }
  return t;
}

}  // namespace calisan_gecmisi

namespace {

using isletme_gecmis_mesai::TiklananSatirG;
using isletme_gecmis_mesai::yaziG;

// A number field; 0 when missing or not a number.
double cgSayi(const Json &m, const char *anahtar) { return json::gercek(json::uye(m, anahtar)); }

// Whole numbers of the rows are shown without a fraction.
QString cgTam(double d) {
  const std::optional<qint64> t = json::tamKisim(d);
  return QString::number(t.value_or(0));
}

}  // namespace

CalisanGecmisi::CalisanGecmisi(QString kod, QString ilk, QString son, QString bolum, QString arama,
                               QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      ilk_(std::move(ilk)),
      son_(std::move(son)),
      bolum_(std::move(bolum)),
      arama_(std::move(arama)) {
  setObjectName(QStringLiteral("CalisanGecmisi"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  ciz();
  _yukle();
}

void CalisanGecmisi::girdiAyarla(QString ilk, QString son, QString bolum, QString arama) {
  const bool yeni = ilk != ilk_ || son != son_ || bolum != bolum_;
  ilk_ = std::move(ilk);
  son_ = std::move(son);
  bolum_ = std::move(bolum);
  const bool aramaDegisti = arama != arama_;
  arama_ = std::move(arama);
  if (yeni)
    _yukle();
  else if (aramaDegisti)
    ciz();
}

QCoro::Task<> CalisanGecmisi::_yukle() {
  QPointer<CalisanGecmisi> ben(this);
  const quint64 no = ++yukleme_;
  Json a = Json::object();
  a["f"] = json::ss(kod_);
  a["ilk"] = json::ss(ilk_);
  a["son"] = json::ss(son_);
  a["bolum"] = json::ss(bolum_);
  Json c;
  try {
    c = co_await Agac::rpc(QStringLiteral("calisan_gecmisi"), a);
  } catch (...) {
    const QString m = isletme_gecmis_mesai::okumaHatasiG(std::current_exception());
    if (!ben || no != ben->yukleme_) co_return;
    // The rows of an earlier answer stay; the error stands in their place.
    hata_ = m;
    ciz();
    co_return;
  }
  if (!ben || no != yukleme_) co_return;
  hata_.clear();
  const QList<Json> l = isletme_gecmis_mesai::nesnelerG(c);
  satirlar_ = l;
  ciz();
}

QList<Json> CalisanGecmisi::suzulmus() const {
  QList<Json> l;
  if (!satirlar_) return l;
  const QString ara = metin::kucukGenel(arama_.trimmed());
  for (const Json &s : *satirlar_) {
    if (!secilen_.isEmpty() && !secilen_.contains(havuz::str(s, "tur"))) continue;
    if (!ara.isEmpty() && !metin::kucukGenel(havuz::str(s, "adSoyad")).contains(ara)) continue;
    l << s;
  }
  return l;
}

void CalisanGecmisi::turDegistir(const QString &tur) {
  if (secilen_.contains(tur))
    secilen_.remove(tur);
  else
    secilen_.insert(tur);
  ciz();
}

void CalisanGecmisi::ac(qint64 id) {
  if (acik_ == id)
    acik_.reset();
  else
    acik_ = id;
  ciz();
}

void CalisanGecmisi::ciz() {
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = new QWidget(this);
  auto *dz = new QVBoxLayout(govde_);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(6);
  duzen_->addWidget(govde_);
  govde_->show();
  // A failed read, also a re-read, shows in the read state in place of the
  // rows.
  if (!hata_.isEmpty() || !satirlar_) {
    auto *y = OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), hata_, [this] { return _yukle(); }, this, govde_);
    dz->addWidget(y);
    Q_EMIT cizildi();
    return;
  }
  const QStringList turler = calisan_gecmisi::turler(*satirlar_);
  if (turler.size() >= 2) {
    auto *t = new QWidget(govde_);
    t->setObjectName(QStringLiteral("turler"));
    auto *ak = new ogeler::AkisDuzeni(t, 6);
    for (const QString &tur : turler) {
      auto *h = isletme_gecmis_mesai::hapDugme(
          tur, secilen_.contains(tur), [this, tur] { turDegistir(tur); }, 14, t);
      h->setObjectName(QStringLiteral("tur:") + tur);
      ak->addWidget(h);
    }
    dz->addWidget(t);
  }
  const QList<Json> l = suzulmus();
  double mesai = 0, dk = 0, hakedis = 0;
  for (const Json &s : l) {
    mesai += cgSayi(s, "mesai");
    dk += cgSayi(s, "dk");
    hakedis += calisan_gecmisi::tutar(s, "hakedis");
  }
  auto *ozet = new QLabel(govde_);
  ozet->setObjectName(QStringLiteral("ozet"));
  ozet->setTextFormat(Qt::RichText);
  ozet->setText((QString::number(l.size()) + QStringLiteral(" çalışan · ") + cgTam(mesai) +
                 QStringLiteral(" mesai · ") + calisanlar::sure(dk) + QStringLiteral(" · Hakediş toplamı "))
                    .toHtmlEscaped() +
                QStringLiteral("<b>") + para::metin(hakedis).toHtmlEscaped() + QStringLiteral("</b>"));
  ogeler::rol(ozet, ogeler::Rol::zemin, QStringLiteral("padding:6px 10px;border-radius:6px;"));
  dz->addWidget(ozet);
  if (l.isEmpty()) {
    auto *b = yaziG(QStringLiteral("Bu aralıkta kayıt yok."), govde_, ogeler::Rol::ikincil);
    b->setObjectName(QStringLiteral("bos"));
    dz->addWidget(b);
    Q_EMIT cizildi();
    return;
  }
  dz->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Çalışan"), 4, Qt::AlignLeft},
                                       {QStringLiteral("Tür"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Mesai"), 1, Qt::AlignLeft},
                                       {QStringLiteral("Süre"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Geç"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Ek mesai"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Hakediş"), 2, Qt::AlignRight}},
                                      govde_));
  for (const Json &s : l) {
    const qint64 id = json::tamSayi(json::uye(s, "id"));
    auto *satir = new TiklananSatirG<QWidget>([this, id] { ac(id); }, govde_);
    satir->setObjectName(QStringLiteral("calisan:") + QString::number(id));
    auto *y = new QHBoxLayout(satir);
    y->setContentsMargins(8, 4, 8, 4);
    auto *adKutu = new QLabel(satir);
    adKutu->setObjectName(QStringLiteral("ad"));
    adKutu->setTextFormat(Qt::RichText);
    adKutu->setText(QStringLiteral("<span style=\"font-weight:500\">") +
                    havuz::str(s, "adSoyad").toHtmlEscaped() + QStringLiteral("</span><small> No ") +
                    calisan_gecmisi::no(s).toHtmlEscaped() + QStringLiteral("</small>"));
    ogeler::rol(adKutu, ogeler::Rol::metin);
    y->addWidget(adKutu, 4);
    y->addWidget(yaziG(havuz::str(s, "tur"), satir), 2);
    y->addWidget(yaziG(cgTam(cgSayi(s, "mesai")), satir), 1);
    auto *sure = yaziG(calisanlar::sure(cgSayi(s, "dk")), satir);
    sure->setObjectName(QStringLiteral("sure"));
    y->addWidget(sure, 2);
    const double gec = cgSayi(s, "gec");
    auto *g = yaziG(
        gec > 0 ? cgTam(gec) + QStringLiteral(" kez · ") + cgTam(cgSayi(s, "gecDk")) + QStringLiteral(" dk")
                : QStringLiteral("-"),
        satir);
    g->setObjectName(QStringLiteral("gec"));
    y->addWidget(g, 2);
    const double ek = cgSayi(s, "ekDk");
    auto *e = yaziG(ek > 0 ? cgTam(ek) + QStringLiteral(" dk") : QStringLiteral("-"), satir);
    e->setObjectName(QStringLiteral("ek"));
    y->addWidget(e, 2);
    auto *hk = new QWidget(satir);
    auto *hy = new QVBoxLayout(hk);
    hy->setContentsMargins(0, 0, 0, 0);
    hy->setSpacing(0);
    auto *tutar = yaziG(para::metin(calisan_gecmisi::tutar(s, "hakedis")), hk, ogeler::Rol::metin,
                        QStringLiteral("font-weight:600;"));
    tutar->setObjectName(QStringLiteral("hakedis"));
    tutar->setAlignment(Qt::AlignRight);
    hy->addWidget(tutar);
    auto *ucret = yaziG(
        (havuz::str(s, "ucretTuru") == u"saatlik" ? QStringLiteral("saatlik ") : QStringLiteral("aylık ")) +
            para::metin(calisan_gecmisi::tutar(s, "ucret")),
        hk, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
    ucret->setObjectName(QStringLiteral("ucret"));
    ucret->setAlignment(Qt::AlignRight);
    hy->addWidget(ucret);
    y->addWidget(hk, 2);
    dz->addWidget(satir);
    if (acik_ && *acik_ == id) {
      auto *kutu = new QFrame(govde_);
      kutu->setObjectName(QStringLiteral("mesailer"));
      ogeler::rol(kutu, ogeler::Rol::acikPencere, QStringLiteral("QFrame#mesailer{border-radius:6px;}"));
      auto *ky = new QVBoxLayout(kutu);
      ky->setContentsMargins(12, 6, 12, 6);
      QList<Json> mesailer;
      for (const Json &m : json::liste(json::uye(s, "mesailer")))
        if (m.is_object()) mesailer << m;
      if (mesailer.isEmpty())
        ky->addWidget(yaziG(QStringLiteral("Mesai yok."), kutu, ogeler::Rol::ikincil,
                            QStringLiteral("font-size:11px;")));
      for (const Json &m : mesailer) {
        const qint64 bas = json::tamSayi(json::uye(m, "baslangic"));
        QString t = tema::tarihMetni(bas) + QLatin1Char(' ') + tema::saatMetni(bas);
        const Json &bitis = json::uye(m, "bitis");
        t += QStringLiteral(" – ") +
             (bitis.is_number() ? tema::saatMetni(json::tamSayi(bitis)) : QStringLiteral("sürüyor"));
        t += QStringLiteral(" · ") + calisanlar::sure(cgSayi(m, "dk"));
        if (cgSayi(m, "gecDk") > 0)
          t += QStringLiteral(" · ") + cgTam(cgSayi(m, "gecDk")) + QStringLiteral(" dk geç");
        if (cgSayi(m, "ekDk") > 0)
          t += QStringLiteral(" · ek ") + cgTam(cgSayi(m, "ekDk")) + QStringLiteral(" dk");
        auto *ml = yaziG(t, kutu, ogeler::Rol::metin, QStringLiteral("font-size:11px;"));
        ml->setObjectName(QStringLiteral("mesai"));
        ky->addWidget(ml);
      }
      dz->addWidget(kutu);
    }
  }
  Q_EMIT cizildi();
}
