// The application's lifecycle as one source for every part that behaves
// differently in the background: the application's state (active,
// inactive, hidden, suspended) and a signal when it comes back to the
// foreground. It follows QGuiApplication::applicationState unless a test
// sets a state of its own.
//
// The one lifecycle source (state and resume signal over
// `QGuiApplication::applicationState`, a state of their own for tests); the
// location poll's `agac_dinle::onPlandaAyarla` reads it too.
#pragma once
#include <QObject>
#include <optional>

class YasamDongusu : public QObject {
  Q_OBJECT
 public:
  static YasamDongusu &ortak();

  Qt::ApplicationState durum() const;
  // Hidden or suspended: the application is not looked at at all.
  bool arkaPlanda() const;

  // Tests: a state of their own in place of the platform's (nothing: the
  // platform's again). A change to active sends devamEtti().
  void durumAyarla(std::optional<Qt::ApplicationState> durum);

 Q_SIGNALS:
  void degisti(Qt::ApplicationState durum);
  // The application came back to the foreground (became active).
  void devamEtti();

 private:
  explicit YasamDongusu(QObject *ust = nullptr);
  void gec(Qt::ApplicationState onceki, Qt::ApplicationState yeni);
  std::optional<Qt::ApplicationState> ayarlanan_;
  Qt::ApplicationState platform_ = Qt::ApplicationActive;
};
