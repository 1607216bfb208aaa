' ValInt of a value a long cannot hold gives what CLng gives for that
' double, the lowest long; ValUInt what CULng gives. A decimal text past 64
' bits reads as the double it spells, so ValLng and ValULng pin it as
' CLngInt and CULngInt pin that double. READ and INPUT # store numbers the
' same way, and CLng of a text reads it as ValInt does.
Dim big As Double = 1e30
Dim three As Double = 3e9
Dim huge As Double = 1e20
Print ValInt("1e30"); " "; CLng(big)
Print ValInt("-1e30"); " "; CLng(-big)
Print ValInt("3e9"); " "; CLng(three)
Print ValInt("2.5e1"); " "; ValInt("3000000000")
Print ValUInt("1e30"); " "; CULng(big)
Print ValUInt("3e9"); " "; CULng(three)
Print ValInt("99999999999999999999"); " "; ValLng("99999999999999999999"); " "; CLngInt(huge)
Print ValULng("99999999999999999999"); " "; ValULng("-99999999999999999999"); " "; CULngInt(-huge)
Print ValULng("18446744073709551615"); " "; ValLng("18446744073709551616")
Print Val("99999999999999999999")
Print CLng("1e30"); " "; CShort("1e30")
Dim ws As WString * 8 = "1e30"
Print ValInt(ws)

Dim n As Long, u As ULong, q As LongInt, w As ULongInt, b As Byte
Read n, u, q, w, b
Print n; " "; u; " "; q; " "; w; " "; b
Data 1e30, 5e9, 99999999999999999999, 99999999999999999999, 300.5

Open "val_narrow_out_of_range.txt" For Output As #1
Print #1, "-1e30, 5e9, -99999999999999999999, 99999999999999999999, 1e10"
Close #1
Open "val_narrow_out_of_range.txt" For Input As #1
Input #1, n, u, q, w, b
Close #1
Kill "val_narrow_out_of_range.txt"
Print n; " "; u; " "; q; " "; w; " "; b
