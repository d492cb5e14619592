// form: the form example as a program of its own, on whatever machine it is
// built for (a .COM in a DOS build). It sets the screen up, asks for the
// three answers, shows them until a key is pressed and puts the screen back.
// Exit code 0 when the form was completed, 1 when it was cancelled.
#include <textwin/textwin.h>

#include "form.h"

int main() {
  textwin::InitScreen();
  form::Answers answers;
  const bool completed = form::EditAnswers(answers);
  form::ShowAnswers(answers, completed);
  form::WaitForKey();
  textwin::RestoreScreen();
  return completed ? 0 : 1;
}
