// The getting-started button of the summary page: a small flag with a ring
// that shows how many of the backend's setup steps are done, and a checklist
// that leads to the place where each step is done.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "veri/baslangic_adimlari.h"

class QDialog;

class BaslarkenDugmesi : public QWidget {
  Q_OBJECT
 public:
  using Gezinme = std::function<void(const QString &webYolu)>;
  // `git` receives a panel page's web path (callers pass panel::webYoluylaGit).
  BaslarkenDugmesi(QString tur, QString kod, Gezinme git, QWidget *ust = nullptr);

  // The steps, or nothing until a well-formed answer arrived.
  const std::optional<QList<baslangic_adimlari::Adim>> &adimlar() const { return adimlar_; }
  // The one read has been answered (well-formed or not).
  bool okundu() const { return okundu_; }
  int tamamlanan() const;
  int gerekli() const;
  // Position of the first step not done, if any.
  std::optional<int> siradaki() const;
  // The amber dot: the next step exists and is not optional.
  bool noktaVar() const;
  double ilerleme() const;
  QString ipucu() const;
  QString listeBasligi() const;

  // The checklist dialog on screen (tests), or nothing.
  QDialog *liste() const { return liste_.data(); }
  void listeyiAc();
  // "Yap" of a step: closes the checklist and goes to the step's place.
  void yap(const QString &nerede);

  QSize sizeHint() const override { return {40, 40}; }

 protected:
  void paintEvent(QPaintEvent *olay) override;
  void mouseReleaseEvent(QMouseEvent *olay) override;

 private:
  QCoro::Task<> oku();
  void guncelle();

  QString tur_;
  QString kod_;
  Gezinme git_;
  std::optional<QList<baslangic_adimlari::Adim>> adimlar_;
  bool okundu_ = false;
  QPointer<QDialog> liste_;
};
