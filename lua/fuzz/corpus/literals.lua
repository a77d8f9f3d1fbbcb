local s = [==[long
]]string]==] -- comment
--[[ block
comment ]]
return s .. "\t\n" .. 0x1F .. 1e-3