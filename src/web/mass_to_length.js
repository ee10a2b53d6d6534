// Mass to length for the pipe in the calculator: the metres in a mass and,
// with a piece length, the whole pieces and the remainder, from the core.
"use strict";

/* exported buildMassToLength */

// context: the order section's (order.js).
function buildMassToLength({ $, calculator, withCore, lineForm }) {
  const OUTPUTS = ["metres", "wholePieces", "remainderMetres", "remainderMass"]; // the core's result keys

  function showOutputs(answer) {
    for (const key of OUTPUTS) $(`out-${key}`).textContent = answer && answer.ok ? answer[key] : "";
  }

  function massToLength() {
    withCore(() => {
      const line = lineForm.line({
        ...calculator.pipeLine(),
        length: $("edPieceLength").value,
        mass: $("edMassIn").value,
      });
      const unit = $("cbMassUnit").value === "t" ? "t" : "kg";
      const answer = calculator.core().massToLength([calculator.separator(), ...lineForm.texts(line), unit]);
      showOutputs(answer);
      $("massError").textContent = answer.ok ? "" : answer.field === "mass" ? answer.detail : answer.message;
    });
  }

  $("massForm").addEventListener("submit", (event) => {
    event.preventDefault();
    massToLength();
  });
  // An edit empties the outputs.
  for (const id of ["edMassIn", "cbMassUnit", "edPieceLength"])
    $(id).addEventListener("input", () => showOutputs(null));
}
