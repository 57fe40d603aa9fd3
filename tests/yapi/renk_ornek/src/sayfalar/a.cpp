// A screen that writes its own colour (a white label); the comment is not read.
void a(QLabel *l) {
  tema::stilVer(l, QStringLiteral("color:white;font-size:12px;"));  // was: color:@markaUstu
  l->setToolTip(QStringLiteral("https://ornek.test/#abc"));
}
