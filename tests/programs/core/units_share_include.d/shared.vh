' Literals both units read.
const limit = 41
const greeting = "hello, units"
const ratio = 2.5
