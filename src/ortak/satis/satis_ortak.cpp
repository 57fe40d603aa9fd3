#include "ortak/satis/satis_ortak.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/para.h"

namespace satis_ortak {

bool kartliOdeme(const QString &odeme) {
  static const QRegularExpression kart(
      QStringLiteral(
          "kart|card|pos|multinet|sodexo|pluxee|ticket|edenred|setcard|metropol|paye|smartticket|yemekmatik"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression baska(
      QStringLiteral("^online|havale|eft|cari|nakit|açık hesap|acik hesap|veresiye"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  return kart.match(odeme).hasMatch() && !baska.match(odeme.trimmed()).hasMatch();
}

QString posMetni(const QString &odeme) {
  return QStringLiteral("Tutarı POS cihazına girin, kartı çekin (") + odeme + QStringLiteral(")");
}

QCoro::Task<bool> posCek(QWidget *baglam, QString odeme, double tutar) {
  if (!kartliOdeme(odeme) || !(tutar > 0)) co_return true;
  auto *dlg = new QDialog(baglam ? baglam->window() : nullptr);
  dlg->setObjectName(QStringLiteral("posOnayi"));
  dlg->setFixedWidth(400);
  auto *k = new QVBoxLayout(dlg);
  auto *m = new QLabel(posMetni(odeme), dlg);
  m->setObjectName(QStringLiteral("metin"));
  m->setWordWrap(true);
  ogeler::rol(m, ogeler::Rol::ikincil);
  k->addWidget(m);
  auto *t = new QLabel(para::virgulluLira(tutar), dlg);
  t->setObjectName(QStringLiteral("tutar"));
  t->setAlignment(Qt::AlignCenter);
  QFont f = t->font();
  f.setPointSize(44);
  f.setBold(true);
  t->setFont(f);
  k->addWidget(t);
  auto *satir = new QHBoxLayout;
  auto *evet = new QPushButton(QStringLiteral("Kart onaylandı"), dlg);
  evet->setObjectName(QStringLiteral("onaylandi"));
  evet->setMinimumHeight(60);
  ogeler::rol(evet, ogeler::Rol::basariDugmesi,
              QStringLiteral("QPushButton{border-radius:8px;font-weight:600;}"));
  auto *hayir = new QPushButton(QStringLiteral("Reddedildi / vazgeç"), dlg);
  hayir->setObjectName(QStringLiteral("reddedildi"));
  hayir->setMinimumHeight(60);
  renk::stilVer(hayir, QStringLiteral("QPushButton{background:@zemin;color:@metinKoyu;border-radius:8px;}"));
  satir->addWidget(evet);
  satir->addWidget(hayir);
  k->addLayout(satir);
  auto *not_ = new QLabel(
      QStringLiteral("Onaylanmazsa ödeme kaydedilmez. POS cihazına kendiliğinden gönderim henüz yok "
                     "(üretici entegrasyonu gerekli)."),
      dlg);
  not_->setWordWrap(true);
  ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
  k->addWidget(not_);
  QObject::connect(evet, &QPushButton::clicked, dlg, &QDialog::accept);
  QObject::connect(hayir, &QPushButton::clicked, dlg, &QDialog::reject);
  const int sonuc = co_await bilesenler::diyalogBekle(dlg);
  co_return sonuc == QDialog::Accepted;
}

QLabel *mesajSatiri(const QString &metin, bool hata, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(Qt::PlainText);
  l->setObjectName(QStringLiteral("mesajSatiri"));
  l->setWordWrap(true);
  ogeler::rol(l, hata ? ogeler::Rol::hata : ogeler::Rol::basari);
  l->setVisible(!metin.isEmpty());
  return l;
}

}  // namespace satis_ortak
