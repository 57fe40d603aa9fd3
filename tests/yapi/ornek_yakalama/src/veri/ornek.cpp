// Outside the screen folders: not checked.
void f() {
  try {
    g();
  } catch (...) {
  }
}
