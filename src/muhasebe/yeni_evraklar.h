// The strip of newly uploaded documents above the accounting tabs: one pill
// per person with new invoices ("muhasebe_yeni_evrak_listesi"); a tap opens
// that person's invoice box below the pills, a second tap closes it. Nothing
// is drawn while there are no entries (also after a failed read).
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "muhasebe/muhasebe_arka.h"

class QVBoxLayout;
class KisiFaturalari;

namespace yeni_evrak {
// "kisiTur:kisi" of an entry.
QString anahtar(const muhasebe_arka::YeniEvrak &giris);
// "Ayşe · 2 evrak".
QString etiket(const muhasebe_arka::YeniEvrak &giris);
}  // namespace yeni_evrak

class YeniEvraklar : public QWidget {
  Q_OBJECT
 public:
  explicit YeniEvraklar(QString kod, QWidget *ust = nullptr);
  QCoro::Task<> oku();
  void sec(const QString &anahtar);

  // Tests.
  const QList<muhasebe_arka::YeniEvrak> &girisler() const { return girisler_; }
  const std::optional<QString> &secili() const { return secili_; }
  KisiFaturalari *kutu() const { return kutu_; }

 private:
  void ciz();
  QString kod_;
  QList<muhasebe_arka::YeniEvrak> girisler_;
  std::optional<QString> secili_;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<KisiFaturalari> kutu_;
};
